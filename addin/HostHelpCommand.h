// The host's help command for the add-in's help file: the host opens the help by calling
// the add-in's help callback back.
#pragma once

#include <VoPublished.h>
#include <afx.h>

// Asks the host to open helpFile at topic (a decimal text) with the six texts of its help
// command. True only when the host carried it out; false when it declined or failed, and
// the caller then opens the help itself.
bool RunHostHelpCommand(IVortell* host, const CString& helpFile, LPCWSTR topic, LONG cookie);
