/*
 * Saves and loads raw bytes and whole objects through a CFile, in one direction per archive.
 * WriteObject puts the class name and schema ahead of the object's own data; ReadObject takes them
 * in the same order, finds the class by name, creates the object and lets it serialize itself.
 * Both go through Write and Read, which throw a CArchiveException for the wrong direction, and
 * Read also for a short read.
 */
#include "mfc/CArchive.h"

#include "ErrorText.h"
#include "mfc/CFile.h"

#include <string>

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace
{
// Message per cause; %s is the file name. none has no text.
LPCWSTR causeText(int cause)
{
    switch (cause)
    {
    case CArchiveException::genericException:
        return L"An unexpected error occurred while reading or writing %s.";
    case CArchiveException::readOnly:
        return L"%s was opened for reading and cannot be written.";
    case CArchiveException::endOfFile:
        return L"%s ended before all of its objects were read.";
    case CArchiveException::writeOnly:
        return L"%s was opened for writing and cannot be read.";
    case CArchiveException::badIndex:
        return L"%s holds an invalid object reference.";
    case CArchiveException::badClass:
        return L"%s holds an object of an unexpected class.";
    case CArchiveException::badSchema:
        return L"%s holds an object of an unsupported version.";
    default:
        return nullptr;
    }
}

CString fileNameOf(const CFile* file)
{
    return file ? file->GetFilePath() : CString();
}

[[noreturn]] void throwArchiveException(int cause, const CFile* file)
{
    // Thrown by pointer, so whoever catches it must free it.
    throw new CArchiveException(cause, fileNameOf(file));
}
} // namespace

CArchiveException::CArchiveException(int cause, LPCWSTR fileName)
    : m_cause(cause), m_strFileName(fileName)
{
}

BOOL CArchiveException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const
{
    // A cause without text falls back to the base class, which clears the buffer and returns
    // FALSE.
    const LPCWSTR format = causeText(m_cause);
    if (format == nullptr)
        return CException::GetErrorMessage(error, maxError, helpContext);
    CString text;
    text.Format(format, mfc::detail::describedFile(m_strFileName).GetString());
    return mfc::detail::copyErrorText(text, error, maxError, helpContext);
}

CArchive::CArchive(CFile* file, UINT mode) : m_file(file), m_mode(mode) {}

void CArchive::Write(const void* buffer, UINT count)
{
    if (IsLoading())
        throwArchiveException(CArchiveException::readOnly, m_file);
    m_file->Write(buffer, count);
}

void CArchive::Read(void* buffer, UINT count)
{
    if (IsStoring())
        throwArchiveException(CArchiveException::writeOnly, m_file);
    // CFile::Read returns fewer bytes than asked only at the end of the file, so a short count
    // means the data is cut off.
    if (m_file->Read(buffer, count) != count)
        throwArchiveException(CArchiveException::endOfFile, m_file);
}

// Record: name length (WORD; 0 for a null pointer), the class name, the schema
// (UINT), then the object's own data.
void CArchive::WriteObject(const CObject* object)
{
    if (object == nullptr)
    {
        const WORD none = 0;
        Write(&none, sizeof none);
        return;
    }
    const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    // Checked before the first byte goes out, so a refused object leaves no partial record.
    if (!object->IsSerializable())
        throwArchiveException(CArchiveException::badClass, m_file);
    const std::string name = runtimeClass->m_lpszClassName;
    const auto length = static_cast<WORD>(name.size());
    // Only the number is stored, without the versionable flag. A five-letter class name with
    // schema 3 takes 2 + 5 + 4 = 11 bytes before the object's data.
    const UINT schema = runtimeClass->m_wSchema & ~static_cast<UINT>(VERSIONABLE_SCHEMA);
    Write(&length, sizeof length);
    Write(name.data(), length);
    Write(&schema, sizeof schema);
    const_cast<CObject*>(object)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    WORD length = 0;
    Read(&length, sizeof length);
    if (length == 0)
        return nullptr;
    std::string name(length, '\0');
    Read(name.data(), length);
    UINT schema = 0;
    Read(&schema, sizeof schema);

    const CRuntimeClass* stored = CRuntimeClass::FromName(name.c_str());
    // A null requested accepts any class that FromName finds.
    if (stored == nullptr || (requested != nullptr && !stored->IsDerivedFrom(requested)))
        throwArchiveException(CArchiveException::badClass, m_file);
    const UINT current = stored->m_wSchema & ~static_cast<UINT>(VERSIONABLE_SCHEMA);
    const bool versionable = (stored->m_wSchema & VERSIONABLE_SCHEMA) != 0;
    // With schema 2 in the file and 3 in the class, a versionable class goes on to read the data;
    // any other is refused.
    if (schema != current && !versionable)
        throwArchiveException(CArchiveException::badSchema, m_file);

    CObject* object = stored->CreateObject();
    if (object == nullptr)
        throwArchiveException(CArchiveException::badClass, m_file);
    // Serialize of a versionable class reads the stored schema to choose its format.
    const UINT outer = m_schema;
    // Serialize may read nested objects from this same archive, so the outer object's schema is
    // put back afterwards, also on an exception.
    m_schema = schema;
    try
    {
        object->Serialize(*this);
    }
    catch (...)
    {
        m_schema = outer;
        delete object;
        throw;
    }
    m_schema = outer;
    // The caller owns the object.
    return object;
}
