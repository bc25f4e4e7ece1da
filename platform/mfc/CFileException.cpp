/*
 * Turns errno values and cause codes into file exceptions that can describe themselves.
 * SetFromErrno looks the errno value up in one table, which yields both the cause and the matching
 * Windows error code. GetErrorMessage later chooses a sentence from the cause and puts the file
 * name into it, so the Windows code has no influence on the text. AfxThrowFileException bypasses
 * the table and takes both codes as the caller gives them.
 */
#include "mfc/CFileException.h"

#include "ErrorText.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace
{
// Windows error codes without a name in winerror.h.
constexpr LONG kErrorTooManyOpenFiles = 4;
constexpr LONG kErrorDiskFull = 112;
constexpr LONG kErrorIoDevice = 1117;

struct ErrnoMapping
{
    int error;
    int cause;
    LONG osError;
};

// Several errno values share one row result, so the mapping can't be run backwards: ENOSPC, EDQUOT
// and EFBIG all become diskFull with code 112. The search stops at the first match, so a second
// row for the same errno value would have no effect.
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    {ENAMETOOLONG, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    {ELOOP, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    {EMFILE, CFileException::tooManyOpenFiles, kErrorTooManyOpenFiles},
    {ENFILE, CFileException::tooManyOpenFiles, kErrorTooManyOpenFiles},
    {EACCES, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EPERM, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EROFS, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EISDIR, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    {EBADF, CFileException::invalidFile, ERROR_INVALID_HANDLE},
    {ENOSPC, CFileException::diskFull, kErrorDiskFull},
    {EDQUOT, CFileException::diskFull, kErrorDiskFull},
    {EFBIG, CFileException::diskFull, kErrorDiskFull},
    {EIO, CFileException::hardIO, kErrorIoDevice},
    {EBUSY, CFileException::sharingViolation, ERROR_SHARING_VIOLATION},
    {ETXTBSY, CFileException::sharingViolation, ERROR_SHARING_VIOLATION},
    {ESPIPE, CFileException::badSeek, ERROR_INVALID_PARAMETER},
};

// Null means that the errno value has no row; SetFromErrno relies on this to choose its fallback.
const ErrnoMapping* findMapping(int error)
{
    for (const auto& mapping : kErrnoMappings)
        if (mapping.error == error)
            return &mapping;
    return nullptr;
}

// Message per cause; %s is the file name. none has no text.
LPCWSTR causeText(int cause)
{
    switch (cause)
    {
    case CFileException::genericException:
        return L"An unexpected error occurred while accessing %s.";
    case CFileException::fileNotFound:
        return L"%s was not found.";
    case CFileException::badPath:
        return L"The path of %s is not valid.";
    case CFileException::tooManyOpenFiles:
        return L"%s could not be opened: too many files are open.";
    case CFileException::accessDenied:
        return L"Access to %s was denied.";
    case CFileException::invalidFile:
        return L"%s was used through an invalid file handle.";
    case CFileException::removeCurrentDir:
        return L"%s could not be removed: it is the current folder.";
    case CFileException::directoryFull:
        return L"%s could not be created: the folder is full.";
    case CFileException::badSeek:
        return L"Moving the position in %s failed.";
    case CFileException::hardIO:
        return L"A hardware error occurred while accessing %s.";
    case CFileException::sharingViolation:
        return L"%s is in use by another program.";
    case CFileException::lockViolation:
        return L"A locked region of %s was accessed.";
    case CFileException::diskFull:
        return L"The disk is full: %s could not be written.";
    case CFileException::endOfFile:
        return L"%s was read past its end.";
    // Covers none as well as numbers outside the enumeration. The null result sends
    // GetErrorMessage to the base class.
    default:
        return nullptr;
    }
}
} // namespace

CFileException::CFileException(int cause, LONG osError, LPCWSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

BOOL CFileException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const
{
    const LPCWSTR format = causeText(m_cause);
    if (format == nullptr)
        return CException::GetErrorMessage(error, maxError, helpContext);
    CString text;
    // Each text in causeText holds exactly one %s, which matches the single argument here. A new
    // text with more specifiers would read arguments that were not passed.
    text.Format(format, mfc::detail::describedFile(m_strFileName).GetString());
    return mfc::detail::copyErrorText(text, error, maxError, helpContext);
}

void CFileException::SetFromErrno(int error, LPCWSTR fileName)
{
    const ErrnoMapping* mapping = findMapping(error);
    // EROFS, for example, gives accessDenied with ERROR_ACCESS_DENIED, while an errno value
    // without a row gives genericException with -1.
    m_cause = mapping ? mapping->cause : genericException;
    m_lOsError = mapping ? mapping->osError : -1;
    m_strFileName = fileName;
}

void AfxThrowFileException(int cause, LONG osError, LPCWSTR fileName)
{
    // Thrown as a pointer, as MFC does, so handlers must catch CFileException* or a base pointer;
    // a catch by reference would not match.
    throw new CFileException(cause, osError, fileName);
}
