// The engine's side of a check run: the values a run takes from it and the cancel question
// the run's callbacks ask.
#include "QELEngine.h"

bool QELEngine::IsCheckCancelled()
{
    // The run may close the pane through the pump; the validator stays while it asks.
    const std::shared_ptr<QELValidator> validator = m_validator;
    return validator && validator->PollCancel();
}

std::shared_ptr<QELValidator> QELEngine::CheckValidator()
{
    if (!m_validator)
        m_validator = std::make_shared<QELValidator>(m_host, [this] { return RunSettings(); });
    return m_validator;
}

QELRunSettings QELEngine::RunSettings()
{
    // The limits are read in the active document's units.
    CComPtr<IModelDoc2> document;
    if (m_host && SUCCEEDED(m_host->GetActiveDocument(&document)) && document)
    {
        LONG lengthUnit = 0;
        LONG lengthDecimals = 0;
        LONG angleUnit = 0;
        LONG angleDecimals = 0;
        if (SUCCEEDED(document->GetLengthDisplay(&lengthUnit, &lengthDecimals)) &&
            SUCCEEDED(document->GetAngleDisplay(&angleUnit, &angleDecimals)))
            m_params.SetDocumentUnits(lengthUnit, lengthDecimals, angleUnit, angleDecimals);
    }
    QELRunSettings settings;
    settings.turned = m_params.Turned();
    settings.sheetMetal = m_params.SheetMetal();
    settings.moulded = m_params.Moulded();
    settings.lengthUnit = m_params.LengthUnit();
    settings.angleUnit = m_params.AngleUnit();
    settings.lengthDecimals = m_params.LengthDecimals();
    settings.angleDecimals = m_params.AngleDecimals();
    m_params.GetStdDrillParameters(settings.drillTexts);
    // Every limit is read as the block holds it, at full precision.
    const FieldWindowLookup heldLimits = [](int) -> HWND { return nullptr; };
    m_params.ReadRuleParameterFields(heldLimits, settings.limits.data());
    return settings;
}

