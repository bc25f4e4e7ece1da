/*
 * Builds the descriptions of two event interfaces as tables, one row for an event. A row ties the
 * event's id to its name and lists the types of its arguments, so a change to an event's arguments
 * has to be made in its row too.
 */
#include "DocumentEventDescriptions.h"

#include <VoPublished.h>

namespace vortell
{
com::InterfaceDescription DescribePartDocEvents()
{
    com::InterfaceDescription events;
    events.iid = __uuidof(DPartDocEvents);
    events.name = L"DPartDocEvents";
    events.helpString = L"Events of a part document";
    // The file events and PropertiesChanged carry one BSTR; the others carry nothing. Ids are
    // written out, so a row's place does not set its event's number.
    events.members = {
        {voPartEventModelChanged, L"ModelChanged", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voPartEventDestroying, L"Destroying", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voPartEventRegenerated, L"Regenerated", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voPartEventFileSaving, L"FileSaving", INVOKE_FUNC, {VT_BSTR}, VT_EMPTY, {}},
        {voPartEventUndone, L"Undone", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voPartEventFileSaved, L"FileSaved", INVOKE_FUNC, {VT_BSTR}, VT_EMPTY, {}},
        {voPartEventPropertiesChanged, L"PropertiesChanged", INVOKE_FUNC, {VT_BSTR}, VT_EMPTY, {}},
        {voPartEventUnitsChanged, L"UnitsChanged", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voPartEventFileSavingAs, L"FileSavingAs", INVOKE_FUNC, {VT_BSTR}, VT_EMPTY, {}},
    };
    return events;
}

com::InterfaceDescription DescribeModelViewEvents()
{
    com::InterfaceDescription events;
    events.iid = __uuidof(DModelViewEvents);
    events.name = L"DModelViewEvents";
    events.helpString = L"Events of a model view";
    // No view event has an argument, so the type lists stay empty.
    events.members = {
        {voViewEventOrientationChanged, L"OrientationChanged", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voViewEventDestroying, L"Destroying", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voViewEventDrawn, L"Drawn", INVOKE_FUNC, {}, VT_EMPTY, {}},
    };
    return events;
}
} // namespace vortell
