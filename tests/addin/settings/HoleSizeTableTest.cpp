// The standard hole-size table files: how their lines are read, and that rewriting one
// replaces it whole or leaves it as it was.
#include <HoleSizeTable.h>

#include <EnglishModuleTest.h>
#include <FileBytes.h>
#include <TempPlatformRoot.h>

#include <win32/observe.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace qelvane::test;

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next line can already read it. Binary mode keeps "\r\n" and "\n" exactly as the test wrote them.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

CString PathText(const std::filesystem::path& path)
{
    return CString(path.string().c_str());
}

class HoleSizeTableTest : public EnglishModuleTest
{
protected:
    void SetUp() override
    {
        // The resource handle is shared by the whole process, so the old one is kept for TearDown
        // to put back.
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(s_english);
        win32::observe::clearMessageBoxes();
        // This only builds the path and creates no file, which the test of an unopenable file
        // relies on.
        m_metric = m_root.dataFolder() / "Metric.txt";
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    TempPlatformRoot m_root;
    HINSTANCE m_previous = nullptr;
    std::filesystem::path m_metric;
};

TEST_F(HoleSizeTableTest, LinesAreReadAsTheTableFormatSays)
{
    // Expected rows are in ascending size whatever the order of the lines. In "125" the last
    // character, 5, is the flag and "12" remains as the size; in "11" both ones are stripped, so
    // the size reads as 0. In "7.5-x" the flag x reads as 0.
    const struct
    {
        const char* file;
        HoleSizeTable table;
    } cases[] = {
        {"3.000000-1\n2.500000-0\n", {{2.5, 0}, {3, 1}}},
        {"10.000000-0\r\n10.000001-1\r\n", {{10, 0}, {10.000001, 1}}},
        // Of two equal sizes the first one read stays, with its flag.
        {"4.000000-0\n4.000000-1\n", {{4, 0}}},
        {"\n\n5.000000-1\n\n", {{5, 1}}},
        // Lines off the format: the last character is the flag and every trailing copy of
        // it goes before the size is read.
        {"11\n", {{0, 1}}},
        {"125\n", {{12, 5}}},
        {"7.5-x\n", {{7.5, 0}}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        WriteText(m_metric, c.file);
        HoleSizeTable table;
        EXPECT_TRUE(ReadHoleSizeTable(PathText(m_metric), table));
        EXPECT_EQ(table, c.table);
    }
    // Neither the lines off the format nor the empty file may raise a message; only a failed open
    // does.
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
}

TEST_F(HoleSizeTableTest, AFileThatCannotBeOpenedIsReportedAndTheTableKept)
{
    // The row put in beforehand shows that a failed read does not clear the caller's table.
    HoleSizeTable table{{1, 1}};
    EXPECT_FALSE(ReadHoleSizeTable(PathText(m_metric), table));
    EXPECT_EQ(table, (HoleSizeTable{{1, 1}}));
    EXPECT_EQ(win32::observe::takeMessageBoxes().size(), 1u);
}

TEST_F(HoleSizeTableTest, WrittenRowsReadBackInTheWrittenForm)
{
    // The old content makes the exact comparison below prove replacement rather than appending.
    WriteText(m_metric, "old\n");
    const std::vector<HoleSizeRow> rows = {
        {L"1.500000", true}, {L"2.000000", false}, {L"12.000000", true}};
    ASSERT_TRUE(WriteHoleSizeTable(PathText(m_metric), rows));
    EXPECT_EQ(FileBytes(m_metric), "1.500000-1\n2.000000-0\n12.000000-1\n");
    EXPECT_FALSE(std::filesystem::exists(m_metric.string() + ".tmp"));

    HoleSizeTable table;
    ASSERT_TRUE(ReadHoleSizeTable(PathText(m_metric), table));
    EXPECT_EQ(table, (HoleSizeTable{{1.5, 1}, {2, 0}, {12, 1}}));
}

TEST_F(HoleSizeTableTest, AFailedWriteIsReportedAndLeavesTheOldTableWhole)
{
    WriteText(m_metric, "1.000000-1\n");
    // A directory in the place of the temporary file cannot be opened for writing, so the write
    // fails before the real table is touched.
    std::filesystem::create_directory(m_metric.string() + ".tmp");
    EXPECT_FALSE(WriteHoleSizeTable(PathText(m_metric), {{L"2.000000", true}}));
    EXPECT_EQ(FileBytes(m_metric), "1.000000-1\n");
    EXPECT_EQ(win32::observe::takeMessageBoxes().size(), 1u);
}

// A process killed at any moment of a rewrite leaves either the old table or the new one,
// never a part of either.
TEST_F(HoleSizeTableTest, AWriterKilledMidwayLeavesOneWholeTable)
{
    std::vector<HoleSizeRow> small;
    std::vector<HoleSizeRow> large;
    // The third row of the large table has flag 0 (3 % 3 is 0) and that of the small one has flag
    // 1. The small text is therefore no prefix of the large one, and a large file cut after three
    // lines cannot pass for the small table.
    for (int size = 1; size <= 20000; ++size)
    {
        CString text;
        text.Format(L"%lf", size / 10.0);
        large.push_back({text, size % 3 != 0});
        if (size <= 3)
            small.push_back({text, true});
    }
    // Both tables are written once before any fork, to learn their exact bytes and to have a whole
    // file in place for the earliest kill.
    ASSERT_TRUE(WriteHoleSizeTable(PathText(m_metric), small));
    const std::string smallText = FileBytes(m_metric);
    ASSERT_TRUE(WriteHoleSizeTable(PathText(m_metric), large));
    const std::string largeText = FileBytes(m_metric);

    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
        {
            // The child must never leave this loop, or it would go on running the tests as a
            // second process.
            for (;;)
            {
                WriteHoleSizeTable(PathText(m_metric), small);
                WriteHoleSizeTable(PathText(m_metric), large);
            }
        }
        // The delays run from 3 ms to 52 ms in steps of 7 ms, so the kills fall at different
        // points of the rewriting.
        usleep(static_cast<useconds_t>(3000 + attempt * 7000));
        kill(writer, SIGKILL);
        int status = 0;
        // Waiting for the child ensures that it has ended before the file is read, and leaves no
        // zombie behind.
        waitpid(writer, &status, 0);
        const std::string left = FileBytes(m_metric);
        EXPECT_TRUE(left == smallText || left == largeText)
            << "attempt " << attempt << ": " << left.size() << " bytes";
    }
}

TEST_F(HoleSizeTableTest, TheTablesLieInTheCommonDataFolderOrNowhere)
{
    CString folder;
    ASSERT_TRUE(GetQelvaneDataFolder(folder));
    EXPECT_EQ(folder,
              PathText(m_root.path() / "ProgramData" / "Vortell" / "Vortell 2026" / "Qelvane"));
    EXPECT_EQ(HoleSizeTablePath(L"Inch.txt"), folder + L"/Inch.txt");

    TempPlatformRoot noData;
    // With a plain file named ProgramData, no folder can exist below it. The variable still holds
    // the path found above, so the empty check shows that failure clears it.
    WriteText(noData.path() / "ProgramData", "a file where the folder should be");
    EXPECT_FALSE(GetQelvaneDataFolder(folder));
    EXPECT_TRUE(folder.IsEmpty());
    EXPECT_TRUE(HoleSizeTablePath(L"Inch.txt").IsEmpty()) << "no path relative to the root";
}
} // namespace
