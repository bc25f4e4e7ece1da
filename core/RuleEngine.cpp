/*
 * Loads the rule library for a part type, fills a map of rules from it and runs these rules on a
 * document. update comes first: the setters and execute work with the map and the current library
 * that it leaves. Result sets are kept per rule from run to run and belong to the engine until
 * execute hands them to the caller. Replaced rules and loaded libraries stay until the destructor,
 * so a pointer to an old rule remains valid that long.
 */
#include "RuleEngine.h"

#include "CQelRule.h"
#include "ProgressHandler.h"
#include "QELResultSet.h"
#include "RuleLibraryExports.h"

#include <ModulePath.h>

#include <iterator>
#include <memory>

namespace
{
// A turned part has no case of its own: it shares the default library and differs only in its list
// of rules.
const wchar_t* LibraryOf(QELPartType_e partType)
{
    switch (partType)
    {
    case QEL_PART_SHEET_METAL:
        return L"sebrant";
    case QEL_PART_INJECTION_MOULDED:
        return L"pellion";
    default:
        return L"mirelok";
    }
}

std::vector<QELRuleType_e> RulesOf(QELPartType_e partType)
{
    switch (partType)
    {
    case QEL_PART_SHEET_METAL:
        return {QEL_SM_HOLE_DIA_TCK_RATIO,
                QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
                QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO,
                QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO,
                QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO,
                QEL_SM_MIN_BEND_RADIUS,
                QEL_SM_HOLE_STD_DRILL_SIZE};
    case QEL_PART_INJECTION_MOULDED:
        return {QEL_IM_MINIMUM_WALL_THICKNESS, QEL_IM_MAXIMUM_WALL_THICKNESS};
    default:
    {
        std::vector<QELRuleType_e> rules{QEL_HOLE_RATIO,
                                         QEL_HOLE_BOTTOM,
                                         QEL_HOLE_ENTRY_EXIT,
                                         QEL_HOLE_STD_DRILL_SIZE,
                                         QEL_HOLE_INTERSECTING,
                                         QEL_PARTIAL_HOLE,
                                         QEL_MILL_SHARP_CORNER,
                                         QEL_MILL_TOP_FILLET,
                                         QEL_MILL_DEEP_POCKET_SLOT,
                                         QEL_MILL_INACCESSIBLE_FEATS};
        // A turned part gets the hole and milling rules too, so it asks for 13 rules where the
        // other parts of this branch ask for 11.
        if (partType == QEL_PART_TURNED)
        {
            rules.push_back(QEL_TURN_MIN_CORNER_RADIUS);
            rules.push_back(QEL_TURN_BORE_RELIEF);
        }
        rules.push_back(QEL_GENERIC_TOL);
        return rules;
    }
    }
}

// Both ends belong to the range. The callers rely on the numeric order of the rule ids, so an id
// added inside a range joins that group.
bool IsBetween(QELRuleType_e ruleType, int first, int last)
{
    return ruleType >= first && ruleType <= last;
}

// A rule without a name (no language module) is kept under a text made from its id,
// so that rules without names do not replace each other.
CString KeyOf(const CQelRule& rule)
{
    if (!rule.m_name.IsEmpty())
        return rule.m_name;
    CString key;
    key.Format(L"%d", static_cast<int>(rule.m_ruleType));
    return key;
}
} // namespace

bool RuleEngine::RuleNameLess::operator()(const CString& a, const CString& b) const
{
    // Ignores case: two names that differ only in case count as the same key.
    return _wcsicmp(a, b) < 0;
}

RuleEngine& RuleEngine::getEngine()
{
    // Built on the first call and shared by all callers. It lives until static objects are
    // destroyed, and so do the rules it holds.
    static RuleEngine engine;
    return engine;
}

RuleEngine::RuleEngine()
{
    // registerRule reads entry 0 as the name of the hole-size table. Entry 2 becomes the text
    // 0.000001, since the format prints six decimals.
    m_stdDrillParameters[0] = L"Metric Unit";
    m_stdDrillParameters[1] = L"DocumentUnit";
    m_stdDrillParameters[2].Format(L"%lf", 1e-6);
    m_stdDrillParameters[3] = L"mm";
}

// Sets, rules and findings are library code: they go before their libraries.
RuleEngine::~RuleEngine()
{
    // Sets already handed out are not deleted here. Their owner must delete them before this
    // point, while the libraries are still loaded.
    ClearResultSet();
    for (const auto& [name, rule] : ruleMap)
        delete rule;
    for (CQelRule* rule : m_retiredRules)
        delete rule;
    for (HMODULE library : m_loadedLibraries)
        FreeLibrary(library);
}

void RuleEngine::SetStdDrillparameters(const CString* parameters)
{
    // Null keeps the present values; otherwise four strings are read. To affect the hole sizes,
    // the call must come before the first rule is registered, because the table is read once.
    if (!parameters)
        return;
    for (int i = 0; i < 4; ++i)
        m_stdDrillParameters[i] = parameters[i];
}

void RuleEngine::update(const wchar_t*, QELPartType_e partType, LONG lengthUnit, LONG angleUnit)
{
    // Retired instead of deleted: a caller may still hold a rule from getRule, and the result sets
    // are keyed by rule and point to it.
    for (const auto& [name, rule] : ruleMap)
        m_retiredRules.push_back(rule);
    ruleMap.clear();

    loadLibrary(LibraryOf(partType));

    // Without a library, or without this export, the map stays empty.
    if (const auto getRule = libraryExport<GetRuleFunction>("getRule"))
    {
        for (QELRuleType_e ruleType : RulesOf(partType))
        {
            CQelRule* rule = nullptr;
            // A rule is taken only when the call returns 0 and also sets the pointer; otherwise it
            // is left out and the loop goes on.
            if (getRule(ruleType, &rule) == 0 && rule)
                registerRule(rule, lengthUnit, angleUnit);
        }
    }
    // Last, because it derives the kind from the rules just registered.
    updateProcessKind();
}

void RuleEngine::loadLibrary(const wchar_t* name)
{
    // Cleared first, so that after a failed load the exports are not taken from the library of the
    // previous part type.
    m_currentLibrary = nullptr;
    HMODULE core = GetModuleHandleW(L"tanvoss");
    if (!core)
        return;

    const CString libraryPath = FolderOf(ModulePathOf(core)) + L"/" + name + L".so";
    // The full path beside the core module comes first; the flag makes the loader look for
    // dependencies in the library's own folder. The bare name in lower case, left to the normal
    // search order, is the fallback.
    m_currentLibrary = LoadLibraryExW(libraryPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!m_currentLibrary)
    {
        CString fileName(name);
        fileName.MakeLower();
        m_currentLibrary = LoadLibraryW(fileName);
    }
    if (m_currentLibrary)
    {
        // The rule libraries hold this library: so that the last of them to be released by
        // the destructor does not take this library's code away under it, this library
        // holds itself from the first load on.
        if (m_loadedLibraries.empty())
            LoadLibraryW(ModulePathOf(core));
        // Added on each successful load, even of a library that is already loaded: each load takes
        // a reference, and the destructor gives back one per entry.
        m_loadedLibraries.push_back(m_currentLibrary);
    }
}

void RuleEngine::registerRule(CQelRule* rule, LONG lengthUnit, LONG angleUnit)
{
    rule->initializeParamStorage();
    // The first rule ever registered reads the hole-size table for all. Later rules, also those of
    // later updates, get a copy of this list.
    if (!m_sizesRead)
    {
        m_maxDrillSize = rule->ReadstdHoleSizesfromTextFile(m_stdDrillParameters[0], m_stdSizes);
        m_sizesRead = true;
    }
    // Set before updateRule, so that the rule already has its sizes and their table name when it
    // updates itself.
    rule->m_stdSizes = m_stdSizes;
    rule->m_sizeTableSystem = m_stdDrillParameters[0];
    rule->updateRule(lengthUnit, angleUnit);
    rule->m_active = true;

    // The name is read only now: updateRule may have reloaded it.
    const CString key = KeyOf(*rule);
    // The later rule wins a shared key. The old entry must be erased first, since emplace would
    // keep it and leave the new rule outside the map, where nothing would delete it.
    if (const auto same = ruleMap.find(key); same != ruleMap.end())
    {
        m_retiredRules.push_back(same->second);
        ruleMap.erase(same);
    }
    ruleMap.emplace(key, rule);
}

std::optional<LONG> RuleEngine::recognitionMode() const
{
    // Holes or milling, sheet metal and moulding share mode 0, turning alone has mode 1, and
    // turning with holes or milling has mode 2. Any other kind gives no mode.
    switch (processKind)
    {
    case 0:
    case 3:
    case 4:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return std::nullopt;
    }
}

void RuleEngine::updateProcessKind()
{
    bool holeOrMill = false;
    bool turn = false;
    bool sheetMetal = false;
    bool moulding = false;
    for (const auto& [name, rule] : ruleMap)
    {
        const QELRuleType_e ruleType = rule->m_ruleType;
        holeOrMill = holeOrMill || IsBetween(ruleType, QEL_HOLE_RATIO, QEL_PARTIAL_HOLE) ||
                     IsBetween(ruleType, QEL_MILL_SHARP_CORNER, QEL_MILL_INACCESSIBLE_FEATS);
        turn = turn || IsBetween(ruleType, QEL_TURN_ASPECT_RATIO, QEL_TURN_CAST_PARTS);
        sheetMetal = sheetMetal ||
                     IsBetween(ruleType, QEL_SM_HOLE_DIA_TCK_RATIO, QEL_SM_HOLE_STD_DRILL_SIZE);
        moulding = moulding || IsBetween(ruleType, QEL_IM_MINIMUM_WALL_THICKNESS,
                                         QEL_IM_MAXIMUM_WALL_THICKNESS);
    }
    // Holes, milling and turning take precedence over sheet metal, and sheet metal over moulding.
    // If no rule falls into a range, as with an empty map after a failed load, processKind keeps
    // its former value.
    if (holeOrMill && turn)
        processKind = 2;
    else if (holeOrMill)
        processKind = 0;
    else if (turn)
        processKind = 1;
    else if (sheetMetal)
        processKind = 3;
    else if (moulding)
        processKind = 4;
}

template <class Function>
Function RuleEngine::libraryExport(const char* name) const
{
    // Null when there is no current library or it has no export of this name, so callers test the
    // result before the call. Nothing checks that Function matches the export's real signature.
    if (!m_currentLibrary)
        return nullptr;
    // Through the generic function pointer type, which converts to any other.
    using Generic = void (*)();
    return reinterpret_cast<Function>(
        reinterpret_cast<Generic>(GetProcAddress(m_currentLibrary, name)));
}

CQelRule* RuleEngine::findRule(QELRuleType_e ruleType) const
{
    // The map is ordered by name, so finding an id takes a walk through all entries.
    for (const auto& [name, rule] : ruleMap)
    {
        if (rule->m_ruleType == ruleType)
            return rule;
    }
    return nullptr;
}

void RuleEngine::SetDecPlaces(int lengthDecimals, int angleDecimals)
{
    if (const auto setDecPlaces = libraryExport<SetDecPlacesFunction>("setDecPlaces"))
        setDecPlaces(lengthDecimals, angleDecimals);
}

double RuleEngine::GetMaxDrillSize() const
{
    return m_maxDrillSize;
}

void RuleEngine::setMaxDrillSize(double size)
{
    // Goes to the library only. GetMaxDrillSize still returns the value obtained with the
    // hole-size table.
    if (const auto setMaxDrillSize = libraryExport<SetMaxDrillSizeFunction>("setMaxDrillSize"))
        setMaxDrillSize(size);
}

void RuleEngine::SetDrillParameters(QELPartType_e partType, CString* parameters)
{
    CQelRule* rule = findRule(partType == QEL_PART_SHEET_METAL ? QEL_SM_HOLE_STD_DRILL_SIZE
                                                               : QEL_HOLE_STD_DRILL_SIZE);
    const auto setDrillParameters = libraryExport<SetDrillParametersFunction>("SetDrillParameters");
    // The export gets the address of a local pointer, so the map keeps its rule even if the
    // library changes that pointer.
    if (rule && setDrillParameters)
        setDrillParameters(&rule, parameters);
}

void RuleEngine::setRuleValues(QELRuleType_e ruleType, int count, double* values, LONG lengthUnit,
                               LONG angleUnit)
{
    // The common path of the value setters. Nothing happens when the current part type has no such
    // rule, for example for a bend radius after an update for a moulded part. The values array
    // must hold count entries.
    CQelRule* rule = findRule(ruleType);
    const auto setRule = libraryExport<SetRuleFunction>("setRule");
    if (rule && setRule)
        setRule(&rule, count, values, lengthUnit, angleUnit);
}

void RuleEngine::SetHoleRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_HOLE_RATIO, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetHoleAreaInsidePartValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_PARTIAL_HOLE, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetDepthToAreaValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_MILL_DEEP_POCKET_SLOT, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetMinCornerRadValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_TURN_MIN_CORNER_RADIUS, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetBoreReliefValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_TURN_BORE_RELIEF, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetHoleDiameterTckRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_SM_HOLE_DIA_TCK_RATIO, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetSimpleHolePartEdgeDistTckRatioRuleValue(double value, LONG lengthUnit,
                                                            LONG angleUnit)
{
    setRuleValues(QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetCounterSinkPartEdgeDistTckRatioRuleValue(double value, LONG lengthUnit,
                                                             LONG angleUnit)
{
    setRuleValues(QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetCounterSinkSpacingTckRatioRuleValue(double value, LONG lengthUnit,
                                                        LONG angleUnit)
{
    setRuleValues(QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetSimpleHoleSpacingTckRatioRuleValue(double value, LONG lengthUnit,
                                                       LONG angleUnit)
{
    setRuleValues(QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetMinBendRadiusValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_SM_MIN_BEND_RADIUS, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetMinimumWallThicknessValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_IM_MINIMUM_WALL_THICKNESS, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetMaximumWallThicknessValue(double value, LONG lengthUnit, LONG angleUnit)
{
    setRuleValues(QEL_IM_MAXIMUM_WALL_THICKNESS, 1, &value, lengthUnit, angleUnit);
}

void RuleEngine::SetTolValue(double linearValue, double angularValue, LONG lengthUnit,
                             LONG angleUnit)
{
    // The order is fixed: linear first, angular second.
    double values[2] = {linearValue, angularValue};
    setRuleValues(QEL_GENERIC_TOL, 2, values, lengthUnit, angleUnit);
}

void RuleEngine::ClearResultSet()
{
    for (const auto& [rule, entry] : m_resultSets)
    {
        // A set handed out is the caller's to delete, so only its entry is dropped. The next
        // execute then makes a new set for that rule.
        if (!entry.handedOut)
            delete entry.set;
    }
    m_resultSets.clear();
}

bool RuleEngine::execute(const QELDocument* document, std::vector<QELResultSet*>& resultSets,
                         IRuleEngineCallback* callback)
{
    // Marks where the sets of this run begin, so that a cancelled run takes back only those.
    const std::size_t heldBefore = resultSets.size();
    ProgressHandler progress(callback, ruleMap.size());
    for (const auto& [name, rule] : ruleMap)
    {
        // Asked only between rules: a rule that has started runs to its end.
        if (progress.IsCancelled())
        {
            takeBack(resultSets, heldBefore);
            progress.Finish();
            return false;
        }
        progress.RuleStarting(rule);

        // A set is handed out only in the run that creates it, and only if its rule returns 0. In
        // a later run the rule gets the same set again, and the caller's list does not receive it
        // twice.
        auto found = m_resultSets.find(rule);
        const bool isNew = found == m_resultSets.end();
        if (isNew)
        {
            // The smart pointer deletes the set if emplace throws; it lets go only once the entry
            // holds the set.
            auto set = std::make_unique<QELResultSet>(rule);
            found = m_resultSets.emplace(rule, ResultSetEntry{set.get(), false}).first;
            set.release();
        }
        // The rule gets copies: it may not redirect the engine's own pointers.
        const QELDocument* ruleDocument = document;
        QELResultSet* ruleSet = found->second.set;
        if (rule->execute(ruleDocument, ruleSet) == 0 && isNew)
        {
            // Appended before the flag is set: if push_back throws, the set still belongs to the
            // engine and is deleted by it.
            resultSets.push_back(found->second.set);
            found->second.handedOut = true;
        }
    }
    progress.Finish();
    return false;
}

// The sets handed out in this run go back to the engine; what the caller held before stays.
void RuleEngine::takeBack(std::vector<QELResultSet*>& resultSets, std::size_t keep)
{
    // Each of these sets was created by execute with its rule, so the rule leads back to its
    // entry. With keep = 2 and five sets, the last three are marked and the list shrinks to two.
    for (auto set = std::next(resultSets.begin(), static_cast<std::ptrdiff_t>(keep));
         set != resultSets.end(); ++set)
        m_resultSets.at((*set)->getRule()).handedOut = false;
    resultSets.resize(keep);
}

const CQelRule* RuleEngine::getRule(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    // Looks up the map key, so a rule without a name is found by its id written as a decimal
    // number.
    const auto found = ruleMap.find(CString(name));
    return found == ruleMap.end() ? nullptr : found->second;
}

bool RuleEngine::setState(const CQelRule* rule, bool state)
{
    // Changes only a state that is already stored; a rule without one gives false and is not
    // added.
    const auto found = m_states.find(rule);
    if (found == m_states.end())
        return false;
    found->second = state;
    return true;
}
