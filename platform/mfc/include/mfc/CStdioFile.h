// Buffered text access to a file: lines of UTF-8 text ending in LF or CRLF.
#pragma once

#include "CFile.h"

#include <cstddef>
#include <cstdio>

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)

public:
    CStdioFile() = default;
    CStdioFile(LPCWSTR fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void Close() override;

    // The next line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    // Writes the text as UTF-8, line ends as they are.
    void WriteString(LPCWSTR text);

    FILE* m_pStream = nullptr;

private:
    // The line buffer of getline, kept from line to line.
    char* m_lineBuffer = nullptr;
    std::size_t m_lineCapacity = 0;
};
