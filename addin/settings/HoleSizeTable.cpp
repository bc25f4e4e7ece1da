/*
 * Reads and writes hole-size tables as text files with one line per size, the size followed by "-"
 * and a flag digit, such as "0.500000-1". File errors travel as CFileException pointers to the two
 * public functions, which show them to the user and return false. Writing goes through a temporary
 * file, so the old table stays until the new one is complete.
 */
#include "HoleSizeTable.h"

#include <afx.h>
#include <shlobj.h>
#include <win32/utf8.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace
{
constexpr UINT kFileErrorMessage = 63;
constexpr wchar_t kDataSubfolder[] = L"/Vortell/Vortell 2026/Qelvane";

// Takes over the exception: the catch blocks must not use or delete it afterwards.
void Report(CException* error)
{
    error->ReportError(MB_OK, kFileErrorMessage);
    error->Delete();
}

[[noreturn]] void ThrowFileError(int error, const CString& path)
{
    auto* exception = new CFileException();
    exception->SetFromErrno(error, path);
    throw exception;
}

std::filesystem::path FileSystemPath(const CString& path)
{
    return std::filesystem::path(win32::toUtf8(path.GetString()));
}

// The size of a line: the line without every trailing copy of its flag character and then
// every trailing "-", read as a leading decimal number.
double SizeOf(CString line)
{
    // The line must not be empty; ReadHoleSizeTable skips empty ones. "11-1" loses its last "1",
    // then the "-", and reads as 11: the dash protects the digits of the size.
    const wchar_t flag = line[line.GetLength() - 1];
    line.TrimRight(flag);
    line.TrimRight(L'-');
    return _wtof(line);
}

int FlagOf(const CString& line)
{
    const wchar_t flag = line[line.GetLength() - 1];
    return flag >= L'0' && flag <= L'9' ? flag - L'0' : 0;
}

// Writes and flushes the rows to a new file at path; throws CFileException* on failure.
void WriteRows(const CString& path, const std::vector<HoleSizeRow>& rows)
{
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    for (const HoleSizeRow& row : rows)
        file.WriteString(row.size + (row.enabled ? L"-1\n" : L"-0\n"));
    // Flushes the C buffer and then has the system store the data, so that the rename cannot put
    // an incomplete file in place.
    if (std::fflush(file.m_pStream) != 0 || fsync(fileno(file.m_pStream)) != 0)
        ThrowFileError(errno, path);
    file.Close();
}
} // namespace

bool GetQelvaneDataFolder(CString& path)
{
    path.Empty();
    wchar_t folder[MAX_PATH] = {};
    // TRUE has the folder created if it does not exist.
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_COMMON_APPDATA, TRUE) || folder[0] == 0)
        return false;
    path = CString(folder) + kDataSubfolder;
    return true;
}

CString HoleSizeTablePath(LPCWSTR fileName)
{
    CString folder;
    if (!GetQelvaneDataFolder(folder))
        return CString();
    return folder + L"/" + fileName;
}

bool ReadHoleSizeTable(const CString& path, HoleSizeTable& table)
{
    try
    {
        CStdioFile file(path, CFile::modeRead | CFile::typeText);
        CString line;
        while (file.ReadString(line))
        {
            // Lines read before a failure stay in the table.
            if (!line.IsEmpty())
                table.emplace(SizeOf(line), FlagOf(line));
        }
        file.Close();
        return true;
    }
    catch (CFileException* error)
    {
        Report(error);
        return false;
    }
}

bool WriteHoleSizeTable(const CString& path, const std::vector<HoleSizeRow>& rows)
{
    // Next to the target, so the rename stays within one folder and replaces the old table in one
    // step.
    const CString temporary = path + L".tmp";
    try
    {
        WriteRows(temporary, rows);
        std::error_code renamed;
        std::filesystem::rename(FileSystemPath(temporary), FileSystemPath(path), renamed);
        if (renamed)
            ThrowFileError(renamed.value(), path);
        return true;
    }
    catch (CFileException* error)
    {
        std::error_code ignored;
        // The temporary file may never have been created, so a failure to remove it is ignored and
        // the first error is reported.
        std::filesystem::remove(FileSystemPath(temporary), ignored);
        Report(error);
        return false;
    }
}
