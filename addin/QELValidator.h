// One check run of the active part: the rule engine readied with the user's limits, the
// process's recognizer over each solid body, the rules over the recognised features, with a
// progress dialog that can cancel. One validator per engine, reused from run to run.
#pragma once

#include "QELResultSetList.h"
#include "QELRunProgress.h"

#include <QELRuleTypes.h>
#include <RecognizerExports.h>
#include <VoPublished.h>
#include <afx.h>
#include <atlbase.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class RuleEngine;

// What a run takes from the add-in's engine: the process flags, the document's units and
// decimal places, the standard-drill texts and the limits of the chosen process in the order
// of its limit setters (entries the process does not use are 0).
struct QELRunSettings
{
    int turned = 0;
    int sheetMetal = 0;
    int moulded = 0;
    int lengthUnit = 0;
    int angleUnit = 0;
    int lengthDecimals = 2;
    int angleDecimals = 2;
    std::array<CString, 4> drillTexts;
    std::array<double, 7> limits{};
};

class QELValidator
{
public:
    using SettingsSource = std::function<QELRunSettings()>;

    // readSettings is asked once per run, when the run reaches the limits.
    QELValidator(IVortell* host, SettingsSource readSettings);
    ~QELValidator();
    QELValidator(const QELValidator&) = delete;
    QELValidator& operator=(const QELValidator&) = delete;

    // Checks the host's active part; empty without a host, an active document or a model
    // document. owner: the progress dialog's owner (may be null).
    QELResultSetList Run(HWND owner, bool& noRules, bool& noBodies);
    QELResultSetList RunChecks(IModelDoc2* document, HWND owner, bool& noRules, bool& noBodies);

    // Pumps the progress dialog and keeps its cancel flag as the run's; false between runs.
    bool PollCancel();
    bool IsRunning() const { return m_progress != nullptr; }
    // The progress of the run under way; null between runs.
    QELRunProgress* Progress() const { return m_progress.get(); }

    // 1 turned, else 2 sheet metal, else 3 moulded, else 0 milled.
    static QELPartType_e PartTypeOf(const QELRunSettings& settings);

private:
    static RuleEngine& PrepareRuleEngine(QELPartType_e partType, CString* drillTexts,
                                         int lengthUnit, int angleUnit);
    bool CollectSolidBodies(IModelDoc2* document, std::vector<CComPtr<IBody>>& bodies,
                            bool& noBodies);
    bool FilterSheetMetalBodies(const std::vector<CComPtr<IBody>>& bodies,
                                CComPtr<IModelDoc2>& part, HMODULE recognizer,
                                std::vector<CComPtr<IBody>>& valid);
    // The limit setters of the process, each with the document's unit codes.
    static void SetLimits(RuleEngine& engine, const QELRunSettings& settings);
    static void ReorderSheetMetalResults(QELResultSetList& sets);
    static void ReleaseBodies(std::vector<CComPtr<IBody>>& bodies);
    void SetStatusText(UINT id);

    // First member: the recognizers' process export reads the host application through the
    // address it is given.
    CComPtr<IVortell> m_host;
    bool m_cancelled = false;
    std::unique_ptr<QELRunProgress> m_progress;
    SettingsSource m_readSettings;
};
