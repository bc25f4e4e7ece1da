/*
 * Turns a user action into one line of text and hands it to the host's journal. WriteJournal sets
 * up the add-in's resources, reads the limits if the action is a run, and lets FormatJournalLine
 * choose the text; RunLine fills in a run's process and values. An empty line is never written, so
 * a missing text drops the entry.
 */
#include "QELJournal.h"

#include "CLangResourceScope.h"
#include "LoadText.h"
#include "QELEngine.h"

#include <afxwin.h>

namespace
{
constexpr UINT kStartText = 226;
constexpr UINT kMachiningRunText = 227;
constexpr UINT kSettingsText = 228;
constexpr UINT kHelpText = 229;
constexpr UINT kLogoText = 230;
constexpr UINT kSheetMetalRunText = 231;
constexpr UINT kMouldedRunText = 232;

// CString::Format cannot check its arguments against a loaded text. The machining and sheet metal
// texts must take one string and six doubles in this order, the moulding text one string and two
// doubles; change text and call together.
CString RunLine(int turned, int sheetMetal, int moulded, const JournalRunValues& v)
{
    CString line;
    // Turned 1 with sheet metal 1 gives a "Turned" line, and three zeros give "Prismatic".
    if (turned != 0 || (sheetMetal == 0 && moulded == 0))
    {
        // Value 4, the bore relief, has no option of its own.
        const CString format = LoadText(kMachiningRunText);
        if (!format.IsEmpty())
            line.Format(format, turned != 0 ? L"Turned" : L"Prismatic", v[0], v[1], v[2], v[3],
                        v[5], v[6]);
    }
    else if (sheetMetal != 0)
    {
        const CString format = LoadText(kSheetMetalRunText);
        if (!format.IsEmpty())
            line.Format(format, L"SheetMetal", v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    else
    {
        const CString format = LoadText(kMouldedRunText);
        if (!format.IsEmpty())
            line.Format(format, L"InjectionMolding", v[0], v[1]);
    }
    return line;
}
} // namespace

CString FormatJournalLine(int kind, int turned, int sheetMetal, int moulded,
                          const JournalRunValues& values)
{
    switch (kind)
    {
    case kJournalStartQelvane:
        return LoadText(kStartText);
    case kJournalRun:
        return RunLine(turned, sheetMetal, moulded, values);
    case kJournalSettings:
        return LoadText(kSettingsText);
    case kJournalHelp:
        return LoadText(kHelpText);
    case kJournalLogoOrLink:
        return LoadText(kLogoText);
    default:
        return CString();
    }
}

void QELEngine::WriteJournal(int kind)
{
    if (!m_journal)
        return;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CString line;
    {
        CLangResourceScope scope;
        JournalRunValues values = {};
        // Other kinds pass on the zeros, which FormatJournalLine does not use for them.
        if (kind == kJournalRun)
            ReadRunValues(values);
        line = FormatJournalLine(kind, m_params.Turned(), m_params.SheetMetal(), m_params.Moulded(),
                                 values);
    }
    if (line.IsEmpty())
        return;
    CComBSTR text(line.GetString());
    m_journal->WriteLine(text);
}

void QELEngine::ReadRunValues(JournalRunValues& values) const
{
    // The pane's fields show the held limits; until the pane hands its fields to the engine
    // the limits are read as the block holds them, in the document's units.
    const FieldWindowLookup heldLimits = [](int) -> HWND { return nullptr; };
    m_params.ReadRuleParameterFields(heldLimits, values);
}
