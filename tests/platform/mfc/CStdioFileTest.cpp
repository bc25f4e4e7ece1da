/*
 * Drives CStdioFile, and CFile for unbuffered writes, against real files in a temporary folder and
 * against /dev/full. It covers line reading, UTF-8 output, open modes, and the way failures
 * arrive: as a filled CFileException when Open gets one, or as a thrown pointer from constructors,
 * reads, writes and Close. The error texts are checked both directly and through the message boxes
 * that the win32 layer records. The fixture writes the input as raw bytes, so line ends and
 * encoding are exactly as each case gives them.
 */
#include <afxwin.h>
#include <win32/observe.h>

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
class CStdioFileTest : public testing::Test
{
protected:
    // Recorded boxes outlive a single test, so each test starts by dropping them; otherwise the
    // counts below could include older ones.
    CStdioFileTest() { win32::observe::clearMessageBoxes(); }

    CString WriteFile(const std::string& name, const std::string& bytes)
    {
        return CString(m_folder.write(name, bytes).c_str());
    }
    CString Path(const std::string& name) const
    {
        return CString((m_folder.path() / name).c_str());
    }

    // Collects lines until ReadString reports the end of the file. A blank line still returns true
    // with an empty string, so it does not end the loop.
    static std::vector<CString> ReadLines(CStdioFile& file)
    {
        std::vector<CString> lines;
        CString line;
        while (file.ReadString(line))
            lines.push_back(line);
        return lines;
    }

    qelvane::test::TempFolder m_folder{"stdiofile"};
};

TEST_F(CStdioFileTest, ReadStringStripsLfAndCrLf)
{
    struct Case
    {
        std::string bytes;
        std::vector<CString> lines;
    };
    // A CR goes only when an LF follows it directly: the one inside "cr\r inside" stays, and so
    // does the one in "end\r", which ends the file without an LF. A last line without an end still
    // counts, an empty file has no lines, and a short line after a long one must not keep any of
    // the longer text.
    const Case cases[] = {
        {"3.000000-1\r\n\r\n4.500000-0\r\n", {L"3.000000-1", L"", L"4.500000-0"}},
        {"a\nb\n", {L"a", L"b"}},
        {"a longer first line\nab\n", {L"a longer first line", L"ab"}},
        {"last without end", {L"last without end"}},
        {"cr\r inside\r\nend\r", {L"cr\r inside", L"end\r"}},
        {"gr\xC3\xBC\xC3\x9F\n", {L"gr\u00FC\u00DF"}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(WriteFile("lines.txt", c.bytes), CFile::modeRead));
        EXPECT_EQ(c.lines, ReadLines(file)) << c.bytes;
        file.Close();
    }
}

TEST_F(CStdioFileTest, ReadWriteWithoutTruncateKeepsTheContent)
{
    const CString path = WriteFile("Metric.txt", "6.000000-1\n");
    CStdioFile file;
    // Without modeCreate the file has to exist already, and opening it for writing leaves its
    // bytes alone.
    ASSERT_TRUE(file.Open(path, CFile::modeReadWrite | CFile::modeNoTruncate));
    EXPECT_EQ(std::vector<CString>{L"6.000000-1"}, ReadLines(file));
    file.Close();
    // Ten characters and the line feed make 11 bytes, the same as before the open.
    EXPECT_EQ(11u, std::filesystem::file_size(m_folder.path() / "Metric.txt"));
}

TEST_F(CStdioFileTest, WriteStringWritesUtf8AndCreateTruncates)
{
    const CString path = WriteFile("out.txt", "old content that is long");
    {
        // The block closes the file, so that buffered text is on disk before the stream below
        // reads it.
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.WriteString(L"\u00E9t\u00E9\n");
        file.WriteString(L"2\n");
    }
    std::ifstream in(m_folder.path() / "out.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("\xC3\xA9t\xC3\xA9\n2\n", bytes);
}

TEST_F(CStdioFileTest, OpenFailuresGiveTheirCause)
{
    std::filesystem::create_directories(m_folder.path() / "folder");
    const CString locked = WriteFile("locked.txt", "x");
    ::chmod((m_folder.path() / "locked.txt").c_str(), 0);
    // Root can read a file whatever its mode bits say, so the case with the locked file is added
    // only for other users.
    const bool rootIgnoresModes = ::geteuid() == 0;
    struct Case
    {
        CString path;
        UINT flags;
        int cause;
        LONG osError;
    };
    // A missing folder counts as a missing file, but a path that leads through a regular file is a
    // bad path. Opening a folder as a file is denied.
    std::vector<Case> cases = {
        {Path("missing.txt"), CFile::modeReadWrite | CFile::modeNoTruncate,
         CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {Path("missing/inner.txt"), CFile::modeRead, CFileException::fileNotFound,
         ERROR_FILE_NOT_FOUND},
        {Path("locked.txt/inner.txt"), CFile::modeRead, CFileException::badPath,
         ERROR_PATH_NOT_FOUND},
        {Path("folder"), CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    };
    if (!rootIgnoresModes)
        cases.push_back(
            {locked, CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED});
    for (const auto& c : cases)
    {
        // File and error are new for each case, so that no cause or name carries over from the one
        // before.
        CStdioFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(c.cause, error.m_cause) << c.path.GetString();
        EXPECT_EQ(c.osError, error.m_lOsError) << c.path.GetString();
        EXPECT_EQ(c.path, error.m_strFileName);
    }
}

TEST_F(CStdioFileTest, ConstructorThrowsAFileExceptionPointer)
{
    const CString path = Path("Inch.txt");
    try
    {
        CStdioFile file(path, CFile::modeRead);
        FAIL() << "opened a missing file";
    }
    catch (CFileException* error)
    {
        EXPECT_EQ(CFileException::fileNotFound, error->m_cause);
        wchar_t text[512];
        EXPECT_TRUE(error->GetErrorMessage(text, 512));
        EXPECT_NE(nullptr, std::wcsstr(text, path.GetString()));
        // A buffer that is too small still succeeds with the text cut: six places hold five
        // characters and the terminator.
        wchar_t small[6];
        EXPECT_TRUE(error->GetErrorMessage(small, 6));
        EXPECT_EQ(5u, std::wcslen(small));
        error->Delete();
    }
}

TEST_F(CStdioFileTest, ReportErrorShowsTheFailureText)
{
    CStdioFile file;
    CFileException error;
    ASSERT_FALSE(file.Open(Path("Metric.txt"), CFile::modeRead, &error));
    // The second argument names a string to show if the exception has no text of its own. This one
    // has a text, so the box must show that, with the path in it.
    EXPECT_EQ(IDOK, error.ReportError(MB_OK, 63));
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::wstring::npos, boxes[0].text.find(Path("Metric.txt").GetString()));
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes[0].style);
}

TEST_F(CStdioFileTest, AnExceptionWithoutTextHasNone)
{
    const CFileException none;
    // Filled beforehand, so the check below proves that a failed call empties the buffer.
    wchar_t text[16] = L"unchanged";
    EXPECT_FALSE(none.GetErrorMessage(text, 16));
    EXPECT_STREQ(L"", text);
    // Even without a text or a fallback string the box appears, and it must not be blank.
    none.ReportError();
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_FALSE(boxes[0].text.empty());
}

// What fails as the data reaches the disk is reported as that failure, whether it
// shows in a write or in the close that writes out what a stream still holds.
TEST_F(CStdioFileTest, WritesOntoAFullDiskGiveTheDiskFullCause)
{
    // Runs the operation and expects it to throw. ADD_FAILURE is used because it records the miss
    // without returning from the lambda.
    const auto expectDiskFull = [](auto operation)
    {
        try
        {
            operation();
            ADD_FAILURE() << "writing onto a full disk succeeded";
        }
        catch (CFileException* error)
        {
            EXPECT_EQ(CFileException::diskFull, error->m_cause);
            EXPECT_EQ(112, error->m_lOsError) << "the system's disk-full error";
            EXPECT_EQ(CString(L"/dev/full"), error->m_strFileName);
            error->Delete();
        }
    };
    // /dev/full opens normally but fails each write with a disk-full error. The stream only
    // buffers the line, so the error first shows when Close flushes it.
    CStdioFile stream(L"/dev/full", CFile::modeWrite);
    stream.WriteString(L"6.000000-1\n");
    expectDiskFull([&] { stream.Close(); });
    // A Close that throws has still closed the file.
    EXPECT_FALSE(stream.IsOpen());

    CFile file(L"/dev/full", CFile::modeWrite);
    // CFile does not buffer, so the write itself fails, and the file stays open afterwards.
    expectDiskFull([&] { file.Write("6", 1); });
    EXPECT_TRUE(file.IsOpen());
}

TEST_F(CStdioFileTest, ReadingAWriteOnlyFileThrows)
{
    CStdioFile file(WriteFile("w.txt", "x\n"), CFile::modeWrite);
    CString line;
    bool thrown = false;
    try
    {
        // A false return would look like the end of the file, so reading a file opened only for
        // writing has to throw instead.
        file.ReadString(line);
    }
    catch (CFileException* error)
    {
        thrown = true;
        error->Delete();
    }
    EXPECT_TRUE(thrown);
}
} // namespace
