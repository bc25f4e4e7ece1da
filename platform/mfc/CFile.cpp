/*
 * Implements file access on POSIX descriptors behind Windows-style open flags and exceptions. A
 * descriptor of -1 means closed; Open sets it only after every check has passed, and Read, Write
 * and GetLength throw without it. System errors become a CFileException that carries the file
 * name, returned through a parameter by Open and thrown elsewhere.
 */
#include "mfc/CFile.h"

#include <win32/utf8.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace
{
int accessFlags(UINT openFlags)
{
    // The low two bits hold the access mode; a value that is neither write nor read-write opens
    // for reading.
    switch (openFlags & 3)
    {
    case CFile::modeWrite:
        return O_WRONLY;
    case CFile::modeReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

int creationFlags(UINT openFlags)
{
    if ((openFlags & CFile::modeCreate) == 0)
        return 0;
    // modeNoTruncate counts only together with modeCreate: an existing file then keeps its content
    // instead of being emptied.
    return (openFlags & CFile::modeNoTruncate) ? O_CREAT : O_CREAT | O_TRUNC;
}
} // namespace

CFile::CFile(LPCWSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!CFile::Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // A failure to close is ignored here, since a destructor must not throw; call Close to learn
    // of it.
    if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    // The earlier file is closed even if the new one then fails to open.
    if (m_fd >= 0)
        Close();
    m_strFileName = fileName;
    const std::string path = win32::toUtf8(m_strFileName.GetString());
    const int fd =
        ::open(path.c_str(), accessFlags(openFlags) | creationFlags(openFlags) | O_CLOEXEC, 0666);
    // Saved at once, because later calls may overwrite errno.
    int failure = fd < 0 ? errno : 0;
    struct stat status = {};
    // A folder is no file: Windows refuses to open one.
    if (failure == 0 && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
    {
        ::close(fd);
        failure = EISDIR;
    }
    if (failure != 0)
    {
        if (error != nullptr)
            error->SetFromErrno(failure, m_strFileName);
        return FALSE;
    }
    m_fd = fd;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    UINT total = 0;
    // One read may deliver less than asked, so the loop goes on to the count or the end of the
    // file: asking 16 bytes of a 10-byte file returns 10.
    while (total < count)
    {
        const ssize_t got = ::read(m_fd, static_cast<char*>(buffer) + total, count - total);
        // A signal interrupted the call before any data moved, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno(errno);
        if (got == 0)
            break;
        total += static_cast<UINT>(got);
    }
    return total;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    UINT total = 0;
    while (total < count)
    {
        const ssize_t put = ::write(m_fd, static_cast<const char*>(buffer) + total, count - total);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            ThrowErrno(errno);
        total += static_cast<UINT>(put);
    }
}

void CFile::Close()
{
    const int fd = m_fd;
    // Cleared before closing, so that a failed close is not tried again by the destructor on a
    // number that may be in use elsewhere.
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0)
        ThrowErrno(errno);
}

ULONGLONG CFile::GetLength() const
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
    struct stat status = {};
    if (::fstat(m_fd, &status) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(status.st_size);
}

void CFile::ThrowErrno(int error) const
{
    auto* exception = new CFileException;
    exception->SetFromErrno(error, m_strFileName);
    throw exception;
}
