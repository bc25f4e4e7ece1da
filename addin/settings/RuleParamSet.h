// The user's rule limits and preferences (the block the add-in engine holds): the fifteen
// limits, the process, the active document's units and decimal places, and the four texts
// that steer the standard-drill rules. It loads from and saves to the registry key
// "Add-in", shows itself in the pane's parameter fields and reads them back for a run.
//
// The pane's windows are reached through a lookup from control id to window, which the
// engine builds from the result pane (null for a control the pane does not give); an empty
// lookup means the pane is not open.
#pragma once

#include "CChkbldsetting.h"
#include "RuleLimit.h"
#include "RuleParamCopy.h"

#include <afxwin.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

using FieldWindowLookup = std::function<HWND(int controlId)>;

class RuleParamSet
{
public:
    // Radio buttons of the processes and the Reset button of the pane.
    static constexpr int kMilledRadioId = 7067;
    static constexpr int kTurnedRadioId = 7068;
    static constexpr int kSheetMetalRadioId = 7097;
    static constexpr int kMouldedRadioId = 7151;
    static constexpr int kResetButtonId = 7099;
    // Message strings of a registry hive that cannot be read or written.
    static constexpr UINT kLoadFailedMessage = 7170;
    static constexpr UINT kSaveFailedMessage = 7171;

    RuleParamSet();
    ~RuleParamSet();
    RuleParamSet(const RuleParamSet&) = delete;
    RuleParamSet& operator=(const RuleParamSet&) = delete;

    double Limit(int index) const { return m_limits[index]; }
    void SetLimit(int index, double value) { m_limits[index] = value; }

    // The process the flags give, sheet metal taking precedence as the registry stores it.
    PartProcess Process() const;
    void SetProcess(PartProcess process);
    int Turned() const { return m_turned; }
    int SheetMetal() const { return m_sheetMetal; }
    int Moulded() const { return m_moulded; }
    void SetProcessFlags(int turned, int sheetMetal, int moulded);

    // The active document's units; they are never stored.
    void SetDocumentUnits(int lengthUnit, int lengthDecimals, int angleUnit, int angleDecimals);
    int LengthUnit() const { return m_lengthUnit; }
    int AngleUnit() const { return m_angleUnit; }
    int LengthDecimals() const { return m_lengthDecimals; }
    int AngleDecimals() const { return m_angleDecimals; }

    // Table system, unit mode, size tolerance and unit, as the rule engine receives them.
    const std::array<CString, 4>& StandardDrillTexts() const { return m_standardDrillTexts; }
    void SetStandardDrillText(int index, const CString& text);
    double DrillTolerance() const { return m_drillTolerance; }
    // Sets the tolerance and its text (text 2) together.
    void SetDrillTolerance(double tolerance);
    // Restores every empty text to its default, then copies the four texts.
    void GetStdDrillParameters(std::array<CString, 4>& texts);

    // Makes the registry key, its value names loaded in the user-interface language;
    // replaces any earlier key.
    void CreateKey();
    bool HasKey() const { return m_key != nullptr; }
    // Reads the key into the block. Stored limits that are not positive or outside their
    // range are passed over and the current value stays. A hive that cannot be read
    // changes nothing and tells the user.
    void LoadRuleParameters();
    // Writes the block into the key and the registry. A hive that cannot be written keeps
    // what it holds and tells the user, once until a save succeeds again.
    void SaveRuleParameters();

    // The limits of the process as the pane shows them, in the document's units: sheet
    // metal fills values 0 to 5, moulded 0 and 1, milled and turned 0 to 6; the rest stay
    // as the caller set them. A field that still shows the held limit gives the held limit
    // at full precision; only a typed text is read as its leading number.
    void ReadRuleParameterFields(const FieldWindowLookup& windows, double values[7]) const;

    // A limit's value as its field shows it: in the document's unit, at its decimal places,
    // with the unit name or percent sign.
    CString FieldText(int index, double value) const;
    void ShowRuleParameters(const FieldWindowLookup& windows) const;
    void ShowProcessSelection(const FieldWindowLookup& windows) const;
    void EnableTurningFields(const FieldWindowLookup& windows, BOOL enable) const;

    // Restores the defaults of the chosen process's limits only and shows them; hides the
    // Reset button.
    void ResetRuleParameters(const FieldWindowLookup& windows);
    // Whether a limit of the chosen process shows otherwise than its default.
    bool IsModified() const;
    // Shows the Reset button while IsModified, hides it otherwise.
    void UpdateModifiedIndicator(const FieldWindowLookup& windows) const;

    RuleParamCopy Copy() const;
    void Restore(const RuleParamCopy& copy);
    // Writes one limit, chosen by its pane field, into a copy; other ids store nothing.
    static void StoreParam(RuleParamCopy& copy, int editId, double value);

private:
    struct DisplayTexts;
    // The limits a reset restores and the modified indicator compares.
    std::vector<int> ProcessLimits() const;
    DisplayTexts LoadDisplayTexts() const;
    CString FieldText(const DisplayTexts& texts, int index, double value) const;
    // A limit in the document's unit at full precision, as a run receives it.
    double InDocumentUnit(int index) const;

    std::array<double, kLimitCount> m_limits;
    int m_lengthUnit = 0;
    int m_angleUnit = 0;
    int m_lengthDecimals = 2;
    int m_angleDecimals = 2;
    int m_turned = 0;
    int m_sheetMetal = 0;
    int m_moulded = 0;
    std::array<CString, 4> m_standardDrillTexts;
    double m_drillTolerance = 0.01;
    std::unique_ptr<CChkbldsetting> m_key;
    bool m_saveFailureShown = false;
};
