// The journal lines the add-in hands to the host, one per user action.
#pragma once

#include <afx.h>

// Kinds of QELEngine::WriteJournal.
inline constexpr int kJournalStartQelvane = 0;
inline constexpr int kJournalRun = 1;
inline constexpr int kJournalSettings = 2;
inline constexpr int kJournalHelp = 3;
inline constexpr int kJournalLogoOrLink = 4;

// The seven run values of a process, in the document's units.
using JournalRunValues = double[7];

// The line of a kind, its text loaded from the current resource module; empty for another
// kind or a text the module lacks. A run's line names the process the flags choose (turned
// before sheet metal before moulded; none: prismatic) and carries that process's values.
CString FormatJournalLine(int kind, int turned, int sheetMetal, int moulded,
                          const JournalRunValues& values);
