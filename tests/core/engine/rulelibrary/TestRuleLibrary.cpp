// A rule library for the engine tests, built under each name the engine loads, and once
// without getRule. Its rules and exports record every call in the probe and do what the
// probe's script says.
#include "EngineProbe.h"

#include "CQelRule.h"
#include "QELDocument.h"
#include "QELResult.h"
#include "QELResultSet.h"

#include <win32/utf8.h>

#include <sstream>
#include <stdexcept>
#include <string>

// C linkage keeps the export names unmangled, so they can be looked up by their plain text. The
// attribute keeps them visible even in a build that hides symbols by default.
#define RULE_LIBRARY_API extern "C" __attribute__((visibility("default")))

namespace
{
std::string Utf8(const CString& text)
{
    return win32::toUtf8(text.GetString());
}

// Records its own destruction, which lets a test see when a result set was deleted and by which
// call.
class TestFinding : public QELResult
{
public:
    explicit TestFinding(int ruleType) : QELResult(QELEntityId()), m_ruleType(ruleType) {}
    ~TestFinding() override { probe().record("delete finding " + std::to_string(m_ruleType)); }
    const wchar_t* getMessage() const override { return L"finding"; }

private:
    int m_ruleType;
};

// Carries the bare id in its rule type and asks the probe at each call, so a script changed after
// registration still affects execute.
class TestRule : public CQelRule
{
public:
    explicit TestRule(int ruleType)
        : CQelRule(static_cast<QELRuleType_e>(ruleType), 0, QEL_RULE_STATUS_NONE,
                   QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE)
    {
    }
    ~TestRule() override { probe().record("delete rule " + Id()); }

    void initializeParamStorage() override { probe().record("initializeParamStorage " + Id()); }

    void updateRule(LONG lengthUnit, LONG angleUnit) override
    {
        std::ostringstream event;
        // The members are written out before the name below is assigned, so the event shows what
        // the engine had set up beforehand.
        event << "updateRule " << Id() << " units " << lengthUnit << " " << angleUnit << " sizes "
              << m_stdSizes.size() << " system " << Utf8(m_sizeTableSystem) << " active "
              << m_active;
        probe().record(event.str());
        if (!probe().catalogueNames)
            m_name = probe().nameOf(m_ruleType).c_str();
    }

    // Adds one finding and one passing entry for a document, then returns the scripted code.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override
    {
        probe().record("execute " + Id());
        // The call is recorded before the throw and nothing has been added yet, so a failing rule
        // leaves an execute event but no finding.
        if (probe().throwing.contains(m_ruleType))
            throw std::runtime_error("rule " + Id() + " failed");
        if (document && resultSet)
        {
            resultSet->add(new TestFinding(m_ruleType));
            resultSet->add(nullptr);
        }
        return probe().resultOf(m_ruleType, document != nullptr);
    }

private:
    std::string Id() const { return std::to_string(m_ruleType); }
};

// Accepts a null argument as well as a null rule, so that such a call still ends up in the record,
// as "null".
std::string RuleId(CQelRule** rule)
{
    return rule && *rule ? std::to_string((*rule)->m_ruleType) : std::string("null");
}

// Runs when the shared object is loaded, and its counterpart below when it is unloaded or the
// process ends. The library name has to be a string literal, since it is joined to the text at
// compile time.
__attribute__((constructor)) void Loaded()
{
    probe().record("load " TEST_LIBRARY_NAME);
}

__attribute__((destructor)) void Unloaded()
{
    probe().record("unload " TEST_LIBRARY_NAME);
}
} // namespace

#if !defined(TEST_LIBRARY_WITHOUT_GET_RULE)
namespace
{
// Ids of another library are refused, so an engine that asks the wrong library registers nothing.
bool IsOwnRule(int ruleType)
{
#if defined(TEST_LIBRARY_MACHINING)
    return (ruleType >= 1001 && ruleType <= 1006) || (ruleType >= 2001 && ruleType <= 2004) ||
           (ruleType >= 3001 && ruleType <= 3004) || ruleType == 4001;
#elif defined(TEST_LIBRARY_SHEET_METAL)
    return ruleType >= 5001 && ruleType <= 5007;
#else
    return ruleType == 6001 || ruleType == 6002;
#endif
}
} // namespace

RULE_LIBRARY_API int getRule(int ruleType, CQelRule** rule)
{
    // Recorded ahead of the checks, so refused requests show up too. The output pointer is then
    // cleared, which leaves it null on each path that creates no rule.
    probe().record("getRule " + std::to_string(ruleType));
    *rule = nullptr;
    if (!IsOwnRule(ruleType))
        return -1;
    switch (probe().getRuleOf(ruleType))
    {
    case EngineProbe::GetRule::Refuse:
        return -1;
    case EngineProbe::GetRule::ReturnNull:
        return 0;
    case EngineProbe::GetRule::Create:
        break;
    }
    *rule = new TestRule(ruleType);
    return 0;
}
#endif

RULE_LIBRARY_API int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit,
                             LONG angleUnit)
{
    // The stream prints doubles with six significant digits and no trailing zeros, so 60.0 appears
    // as "60". The caller's count must not exceed the length of its array.
    std::ostringstream event;
    event << "setRule " << RuleId(rule) << " count " << count << " values";
    for (int i = 0; i < count; ++i)
        event << " " << values[i];
    event << " units " << lengthUnit << " " << angleUnit;
    probe().record(event.str());
    return 0;
}

RULE_LIBRARY_API int setDecPlaces(int lengthDecimals, int angleDecimals)
{
    probe().record("setDecPlaces " + std::to_string(lengthDecimals) + " " +
                   std::to_string(angleDecimals));
    return 0;
}

#if defined(TEST_LIBRARY_WITH_DRILL_EXPORTS)
RULE_LIBRARY_API int setMaxDrillSize(double size)
{
    std::ostringstream event;
    event << "setMaxDrillSize " << size;
    probe().record(event.str());
    return 0;
}

RULE_LIBRARY_API int SetDrillParameters(CQelRule** rule, CString* parameters)
{
    // Reads four strings without a count, so the caller's array has to hold at least four.
    probe().record("SetDrillParameters " + RuleId(rule) + " " + Utf8(parameters[0]) + "|" +
                   Utf8(parameters[1]) + "|" + Utf8(parameters[2]) + "|" + Utf8(parameters[3]));
    return 0;
}
#endif
