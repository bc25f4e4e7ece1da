// The results dump: the findings of a run as plain text in a file beside the part.
#pragma once

#include <afx.h>

#include <vector>

class QELResultSet;

// The dump's path for a part file: the extension of the file name (from its last ".")
// replaced by ".QELResult", or ".QELResult" appended to a name without one.
CString ResultsDumpPath(const CString& partPath);

// The dump's text of the result sets in run order (null sets and sets without a rule are
// counted in the totals but not listed), in UTF-8 with LF line ends.
std::string ResultsDumpText(const std::vector<const QELResultSet*>& sets);

// Writes the dump text to path, replacing the file whole: the text goes to a temporary file
// beside it first, so a write that fails leaves the earlier file (or none) and no part of
// the new one. S_OK, or E_FAIL when the file cannot be written.
HRESULT WriteResultsDump(const CString& path, const std::vector<const QELResultSet*>& sets);
