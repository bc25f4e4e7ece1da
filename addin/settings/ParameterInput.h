// What the user does to the limits in the pane's parameter panels: a field left after
// typing, one step of a field's up-down control and a click on a process radio button.
// An accepted value goes into the block and into the active part's copy at once and the
// field shows it again in its display form; a refused one leaves both as they were and
// the field shows the old value again.
#pragma once

#include "RuleParamSet.h"

#include <VoPublished.h>

#include <functional>

class ParameterInput
{
public:
    // windows: the pane's windows, empty when the pane is not open (nothing then happens);
    // partCopy: the active part's copy of the limits and process, null when it has none.
    ParameterInput(RuleParamSet& params, FieldWindowLookup windows, RuleParamCopy* partCopy);

    // Reads, checks and keeps the text of a field the user left.
    void ValidateField(int fieldId);
    // One step up (increase) or down of a field's limit; the host gives the length and
    // angle steps. Nothing happens without a host.
    void Spin(IVortell* host, int fieldId, BOOL increase);
    // Takes the process of a radio button by its check state; showSettingsView has the
    // pane show the panel of the checked radio.
    void ProcessRadioClicked(int radioId, const std::function<void()>& showSettingsView);

    // The up-down steps: the length step in millimetres and the angle step in degrees as
    // the host's preferences give them for the document's unit; 0.1 when the host has none.
    static double LengthStep(IVortell* host, int lengthUnit);
    static double AngleStep(IVortell* host);

private:
    void Keep(int index, double value);
    void ValidateAngle(HWND field, const CString& text);
    void ValidateNumber(int index, HWND field, const CString& text);

    RuleParamSet& m_params;
    FieldWindowLookup m_windows;
    RuleParamCopy* m_partCopy;
};
