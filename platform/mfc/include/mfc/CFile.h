// Binary access to a file through the system's file descriptors. Paths use "/".
#pragma once

#include "CFileException.h"
#include "CObject.h"
#include "CString.h"

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)

public:
    // Sharing modes are accepted and not enforced; text and binary mode read
    // the same bytes.
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };

    CFile() = default;
    // Opens the file; throws CFileException* when it cannot.
    CFile(LPCWSTR fileName, UINT openFlags);
    // Closes the file without reporting errors.
    ~CFile() override;

    // FALSE, with the cause in *error when given, when the file cannot be opened.
    // modeCreate creates or truncates; with modeNoTruncate it keeps the content.
    virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Returns the bytes read, less than count only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void Close();
    virtual ULONGLONG GetLength() const;

    CString GetFilePath() const { return m_strFileName; }
    BOOL IsOpen() const { return m_fd >= 0; }

protected:
    // Throws the CFileException* of a C runtime error number.
    [[noreturn]] void ThrowErrno(int error) const;

    int m_fd = -1;
    CString m_strFileName;
};
