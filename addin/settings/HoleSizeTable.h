// The two standard hole-size tables, "Metric.txt" (millimetres) and "Inch.txt" (inches), in
// the product's data folder. A line is a size written with "%lf", then "-1" when the size is
// enabled or "-0" when it is not; sizes ascend. The installation provides the files; they
// are read and rewritten here, never created from nothing.
#pragma once

#include <afxwin.h>

#include <map>
#include <vector>

// Flags by size, ascending; of two equal sizes the first one read stays.
using HoleSizeTable = std::map<double, int>;

struct HoleSizeRow
{
    // Written as it stands: the grid holds it in the "%lf" form.
    CString size;
    bool enabled = false;
};

// The data folder: the machine's common application-data folder and
// "Vortell/Vortell 2026/Qelvane". False, with an empty path, when there is no common data
// folder; then the tables count as missing.
bool GetQelvaneDataFolder(CString& path);

// The path of a table file in the data folder; empty without a data folder.
CString HoleSizeTablePath(LPCWSTR fileName);

// Reads one file into the table. A file that cannot be opened or read is reported to the
// user (its own message, else string 63); the table keeps what was read before.
bool ReadHoleSizeTable(const CString& path, HoleSizeTable& table);

// Replaces one file with the rows, whole or not at all: the rows go to a temporary file
// beside it that then takes its place. A failure is reported as for reading and leaves the
// old file as it was.
bool WriteHoleSizeTable(const CString& path, const std::vector<HoleSizeRow>& rows);
