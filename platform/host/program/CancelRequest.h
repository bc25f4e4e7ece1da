// Ctrl+C during a check cancels it as the progress dialog's Cancel button would: the run
// stops before the next body or rule and the recognizer still cleans up.
#pragma once

namespace qelvane::host
{
// Makes SIGINT request a cancel instead of ending the program.
void CatchCancelSignal();
// True once SIGINT arrived.
bool CancelRequested();
} // namespace qelvane::host
