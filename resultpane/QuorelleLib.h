// The type library QUORELLELib of the result pane control: its identifiers, the
// dispatch identifiers of the control's methods and of its events. The add-in
// includes this header to reach the control by dispatch identifier.
#pragma once

#include <com/TypeCatalogue.h>

// Clients and the registry hold these identifiers, so changing one cuts off existing users. The
// five differ only in their last digit.
inline constexpr GUID LIBID_QUORELLELib =
    com::guidLiteral("{3F7C2A91-58D4-4E1B-9C06-A2E4B7D9F160}");
// The description of the type library and its removal from the registry both use this pair, which
// keeps them in step.
inline constexpr WORD kQuorelleLibMajor = 16;
inline constexpr WORD kQuorelleLibMinor = 0;

inline constexpr IID DIID__DQELResultCtrl =
    com::guidLiteral("{3F7C2A91-58D4-4E1B-9C06-A2E4B7D9F161}");
inline constexpr IID DIID__DQELResultEvents =
    com::guidLiteral("{3F7C2A91-58D4-4E1B-9C06-A2E4B7D9F162}");
inline constexpr CLSID CLSID_QELResultCtrl =
    com::guidLiteral("{3F7C2A91-58D4-4E1B-9C06-A2E4B7D9F163}");
inline constexpr CLSID CLSID_QelresultPropPage =
    com::guidLiteral("{3F7C2A91-58D4-4E1B-9C06-A2E4B7D9F164}");

inline constexpr wchar_t kQuorelleControlProgId[] = L"QUORELLE.CQELResultCtrl.16";
inline constexpr wchar_t kQuorellePropertyPageProgId[] = L"QUORELLE.QelresultPropPage.3";

// Methods of _DQELResultCtrl.
enum QuorelleDispatchId : DISPID
{
    // Callers bind to these numbers, so an existing method keeps its value and a new one takes a
    // free one, such as 17. Events are numbered separately: 2 is GetViewHandle here and OnRun
    // there.
    dispidGetTreeHandle = 1,
    dispidGetViewHandle = 2,
    dispidGetResultValHandle = 3,
    dispidGetResultBoxHandle = 4,
    dispidSetResultView = 5,
    dispidClearResultView = 6,
    dispidGetRunButtonHandle = 7,
    dispidSetQelvaneView = 8,
    dispidGetSettingBackButtonHandle = 9,
    dispidGetPictureBoxHandle = 10,
    dispidGetEditPartModHandle = 11,
    dispidGetActiveView = 12,
    dispidGetPreviousView = 13,
    dispidGetSettingParamHandle = 14,
    dispidActiveDocChangeNotify = 15,
    dispidOnBufferSwapNotify = 16,
    // The standard DISPID_ABOUTBOX, by which containers ask a control for its About box.
    dispidAboutBox = -552,
};

// Events of _DQELResultEvents.
enum QuorelleEventId : DISPID
{
    // A sink tells events apart by number, so the gaps at 1, 3, 5 and 7 must not be closed by
    // renumbering.
    eventidOnRun = 2,
    eventidOnBuildRules = 4,
    eventidOnClose = 6,
    eventidOnTreeSelectChange = 8,
    eventidOnHelp = 9,
    eventidOnDeltaChange = 10,
    eventidOnDisplayTooltip = 11,
    eventidOnRemoveTooltip = 12,
    eventidOnKillFocus = 13,
    eventidOnRadioButtonClick = 14,
    eventidOnDisplayTooltip2 = 15,
    eventidOnReset = 16,
    eventidOnClickedLinkLogo = 17,
    eventidBeforeRMBMenuDisplay = 18,
    eventidOnZoomSelection = 19,
    eventidOnRemoveTooltipIrrespectiveOfSelection = 20,
    eventidOnEdit = 21,
    eventidOnOpenStelvik = 22,
};
