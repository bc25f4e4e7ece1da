/*
 * Reads and writes a file through a buffered C stream laid over the descriptor that CFile opens.
 * Once Open has wrapped the descriptor, the stream owns it, and closing the stream closes both.
 * Reads and writes throw when no stream is open. Text goes out as UTF-8 and lines come back
 * without their line ends.
 */
#include "mfc/CStdioFile.h"

#include <win32/utf8.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace
{
const char* streamMode(UINT openFlags)
{
    // The low two bits select the access; other open flags have no say in the stream's mode.
    switch (openFlags & 3)
    {
    case CFile::modeWrite:
        return "w";
    case CFile::modeReadWrite:
        return "r+";
    default:
        return "r";
    }
}
} // namespace

CStdioFile::CStdioFile(LPCWSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!CStdioFile::Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream != nullptr)
    {
        std::fclose(m_pStream);
        // fclose has closed the descriptor too, so the base class must not find its number here.
        m_fd = -1;
    }
    std::free(m_lineBuffer);
}

BOOL CStdioFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    if (IsOpen())
        Close();
    if (!CFile::Open(fileName, openFlags, error))
        return FALSE;
    // The descriptor is already open with the right access, so the stream
    // neither creates nor truncates anything.
    m_pStream = ::fdopen(m_fd, streamMode(openFlags));
    if (m_pStream == nullptr)
    {
        // Saved first, since close may overwrite errno.
        const int failure = errno;
        ::close(m_fd);
        m_fd = -1;
        if (error != nullptr)
            error->SetFromErrno(failure, m_strFileName);
        return FALSE;
    }
    return TRUE;
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (m_pStream == nullptr)
        ThrowErrno(EBADF);
    const std::size_t got = std::fread(buffer, 1, count, m_pStream);
    // A short count alone is the end of the file; only the stream's error flag makes it a failure.
    if (got < count && std::ferror(m_pStream))
        ThrowErrno(errno);
    return static_cast<UINT>(got);
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    if (m_pStream == nullptr)
        ThrowErrno(EBADF);
    if (std::fwrite(buffer, 1, count, m_pStream) < count)
        ThrowErrno(errno);
}

void CStdioFile::Close()
{
    FILE* stream = m_pStream;
    // Cleared before fclose, so that a throw below leaves no pointer to a closed stream.
    m_pStream = nullptr;
    m_fd = -1;
    // Closing writes what the stream still holds, so it may fail like a write.
    if (stream != nullptr && std::fclose(stream) != 0)
        ThrowErrno(errno);
}

BOOL CStdioFile::ReadString(CString& line)
{
    if (m_pStream == nullptr)
        ThrowErrno(EBADF);
    // getline allocates and grows the buffer, which is reused for the next line and freed in the
    // destructor.
    const ssize_t length = ::getline(&m_lineBuffer, &m_lineCapacity, m_pStream);
    if (length < 0)
    {
        if (std::ferror(m_pStream))
            ThrowErrno(errno);
        line.Empty();
        return FALSE;
    }
    std::string_view text(m_lineBuffer, static_cast<std::size_t>(length));
    // The five bytes "abc\r\n" give "abc"; a '\r' with no '\n' after it stays. An empty line still
    // returns TRUE, unlike the end of the file.
    if (text.ends_with('\n'))
    {
        text.remove_suffix(1);
        if (text.ends_with('\r'))
            text.remove_suffix(1);
    }
    line = CString(text.data(), static_cast<int>(text.size()));
    return TRUE;
}

void CStdioFile::WriteString(LPCWSTR text)
{
    const std::string utf8 = win32::toUtf8(text ? text : L"");
    Write(utf8.data(), static_cast<UINT>(utf8.size()));
}
