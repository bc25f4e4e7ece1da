#pragma once

#include "IRuleEngineCallback.h"
#include "QELRuleTypes.h"
#include "TanvossApi.h"

#include <afx.h>
#include <windows.h>

#include <map>
#include <optional>
#include <vector>

class CQelRule;
class QELDocument;
class QELResultSet;

// The process-wide rule engine. For a check run it loads the rule library of the part's
// process from the core library's own folder, registers the library's rules, forwards the
// user's limits to the library and runs every rule over the process document.
//
// Ownership: rules belong to the engine until it is destroyed (a later update retires them,
// since result sets may still point to them). A result set handed out by execute belongs to
// the caller; every other set belongs to the engine. Loaded libraries stay loaded until the
// engine is destroyed, after the sets and rules whose code they hold.
class TANVOSS_API RuleEngine
{
public:
    // Rule names compare case-insensitively.
    struct RuleNameLess
    {
        bool operator()(const CString& a, const CString& b) const;
    };
    using RuleMap = std::map<CString, CQelRule*, RuleNameLess>;

    // Constructed on the first call, destroyed when the core library unloads.
    static RuleEngine& getEngine();

    RuleEngine(const RuleEngine&) = delete;
    RuleEngine& operator=(const RuleEngine&) = delete;

    // Table system, unit mode, size tolerance text, unit. Only the table system is read:
    // it selects the standard hole-size table at the first registration of the process.
    void SetStdDrillparameters(const CString* parameters);
    // Loads the rule library of the part type and registers its rules in place of the
    // previous ones. The name is not read.
    void update(const wchar_t* name, QELPartType_e partType, LONG lengthUnit, LONG angleUnit);

    void SetDecPlaces(int lengthDecimals, int angleDecimals);
    // Largest enabled standard hole size in metres; 0 before the sizes were read.
    double GetMaxDrillSize() const;
    void setMaxDrillSize(double size);
    void SetDrillParameters(QELPartType_e partType, CString* parameters);

    // Limit setters: each hands its value to the registered rule of its id through the
    // library's setRule; nothing happens when that rule or export is missing.
    void SetHoleRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetHoleAreaInsidePartValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetDepthToAreaValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetMinCornerRadValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetBoreReliefValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetHoleDiameterTckRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetSimpleHolePartEdgeDistTckRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetCounterSinkPartEdgeDistTckRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetCounterSinkSpacingTckRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetSimpleHoleSpacingTckRatioRuleValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetMinBendRadiusValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetMinimumWallThicknessValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetMaximumWallThicknessValue(double value, LONG lengthUnit, LONG angleUnit);
    void SetTolValue(double linearValue, double angularValue, LONG lengthUnit, LONG angleUnit);

    // Deletes the sets that were never handed out and forgets the others.
    void ClearResultSet();
    // Runs every rule in the order of the rule map. Appends one set per rule that returned 0
    // and whose set was made in this run; a cancel takes the sets of this run back out of
    // the vector. Always returns false.
    bool execute(const QELDocument* document, std::vector<QELResultSet*>& resultSets,
                 IRuleEngineCallback* callback);

    // The rule registered under that name, in any letter case; null when there is none.
    const CQelRule* getRule(const wchar_t* name) const;
    bool setState(const CQelRule* rule, bool state);

    // Set by update from the rules it registered: 0 hole and milling rules only, 1 turning
    // rules only, 2 both, 3 sheet metal, 4 moulding.
    int processKind = 0;
    // The mode the recognizer runs in for processKind: 0 milling (also for sheet metal and
    // moulding, whose recognizers have one mode), 1 turning, 2 both; none for an unknown kind.
    std::optional<LONG> recognitionMode() const;
    RuleMap ruleMap;

private:
    struct ResultSetEntry
    {
        QELResultSet* set;
        bool handedOut;
    };

    RuleEngine();
    ~RuleEngine();

    void loadLibrary(const wchar_t* name);
    void registerRule(CQelRule* rule, LONG lengthUnit, LONG angleUnit);
    void updateProcessKind();
    CQelRule* findRule(QELRuleType_e ruleType) const;
    void setRuleValues(QELRuleType_e ruleType, int count, double* values, LONG lengthUnit,
                       LONG angleUnit);
    void takeBack(std::vector<QELResultSet*>& resultSets, std::size_t keep);
    template <class Function>
    Function libraryExport(const char* name) const;

    std::vector<double> m_stdSizes;
    double m_maxDrillSize = 0.0;
    std::map<const CQelRule*, bool> m_states;
    std::map<const CQelRule*, ResultSetEntry> m_resultSets;
    std::vector<CQelRule*> m_retiredRules;
    std::vector<HMODULE> m_loadedLibraries;
    HMODULE m_currentLibrary = nullptr;
    CString m_stdDrillParameters[4];
    bool m_sizesRead = false;
};
