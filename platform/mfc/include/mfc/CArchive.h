// Storing objects into a file and reading them back. An object is stored as
// its class name and schema followed by what its Serialize writes; every
// stored pointer is written out in full (shared objects are not merged).
#pragma once

#include "CException.h"
#include "CString.h"

class CFile;

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)

public:
    enum
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };

    explicit CArchiveException(int cause = none, LPCWSTR fileName = nullptr);

    BOOL GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1
    };

    CArchive(CFile* file, UINT mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_mode == load; }
    BOOL IsStoring() const { return m_mode == store; }

    // The stored schema of the object being read, for its Serialize.
    UINT GetObjectSchema() const { return m_schema; }

    void WriteObject(const CObject* object);
    // Reads an object of the requested class or a class derived from it; throws
    // CArchiveException for an unknown class or an unreadable schema.
    CObject* ReadObject(const CRuntimeClass* requested);

    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes; throws at the end of the file.
    void Read(void* buffer, UINT count);

private:
    CFile* m_file;
    UINT m_mode;
    UINT m_schema = static_cast<UINT>(-1);
};

inline CArchive& operator<<(CArchive& archive, const CObject* object)
{
    archive.WriteObject(object);
    return archive;
}
