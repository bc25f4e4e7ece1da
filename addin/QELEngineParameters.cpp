// The engine's side of the pane's parameter panels: showing the limits and the process,
// the user's typing, steps and process clicks, the help pop-ups of the fields and the
// result tree's tooltips.
#include "CQELResultCtrlDriver.h"
#include "ParameterHelp.h"
#include "ParameterInput.h"
#include "QELEngine.h"
#include "QELResultClient.h"

namespace
{
// The control gives window handles as LONG. Going through INT_PTR widens the number to pointer
// size, sign included, before it becomes a handle.
HWND WindowOf(LONG handle)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
}
} // namespace

void QELEngine::ShowRuleParameters()
{
    m_params.ShowRuleParameters(FieldWindows());
}

void QELEngine::ShowProcessSelection()
{
    m_params.ShowProcessSelection(FieldWindows());
}

void QELEngine::EnableTurningFields(BOOL enable)
{
    m_params.EnableTurningFields(FieldWindows(), enable);
}

// A ParameterInput is built for this one call from the limits, the field windows and the active
// part's copy, which is null when no document state can take the value.
void QELEngine::ValidateParameterField(int fieldId)
{
    ParameterInput(m_params, FieldWindows(), ActivePartCopy()).ValidateField(fieldId);
}

void QELEngine::OnParameterSpin(int fieldId, BOOL increase)
{
    ParameterInput(m_params, FieldWindows(), ActivePartCopy()).Spin(m_host, fieldId, increase);
}

void QELEngine::OnProcessRadioButton(int radioId)
{
    QELResultClient* client = m_resultClient.get();
    // The callback switches the view on the client directly, not through SetResultPaneMode, so
    // m_settingsView and the document's paneMode stay unchanged.
    ParameterInput(m_params, FieldWindows(), ActivePartCopy())
        .ProcessRadioClicked(radioId, [client] { client->SetPaneView(1); });
}

void QELEngine::ShowParameterHelp(int controlId, BOOL)
{
    if (!m_host || !m_resultClient)
        return;
    const bool busy = IsActiveDocumentBusy();
    CQELResultCtrlDriver* driver = m_resultClient->Driver();
    if (driver == nullptr)
        return;
    HWND control = nullptr;
    // The back and run buttons have handle getters of their own; any other id is looked up as a
    // settings field.
    if (controlId == paramhelp::kBackButtonId)
        control = WindowOf(driver->GetSettingBackButtonHandle());
    else if (controlId == paramhelp::kRunButtonId)
        control = WindowOf(driver->GetRunButtonHandle());
    else
        control = WindowOf(driver->GetSettingParamHandle(controlId));
    paramhelp::ShowParameterHelp(m_host, controlId, control, busy);
}

void QELEngine::ShowResultTooltip(LONGLONG item, BOOL findingTooltips)
{
    if (!m_host || !m_resultClient)
        return;
    // The busy state is read anew for each tooltip and passed on with the item.
    m_resultClient->BuildTooltipText(item, IsActiveDocumentBusy(), findingTooltips != FALSE);
}

void QELEngine::RemoveResultTooltip()
{
    if (m_host && m_resultClient)
        m_resultClient->HideResultTooltip();
}
