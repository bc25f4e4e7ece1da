/*
 * Writes small drill tables into a temporary data folder and reads them through CQelRule, checking
 * the sizes put into the vector, the largest size returned in metres and the message boxes raised.
 * A table is chosen by its system's name, which SetUp takes from the language module. A read looks
 * at both Metric.txt and Inch.txt whichever system is asked for, so a missing table is reported
 * even when the other was chosen. Message boxes gather in shared state, which the fixture clears
 * around each test.
 */
#include "LanguageText.h"

#include <CQelRule.h>

#include <ScopedEnvironmentVariable.h>
#include <TempPlatformRoot.h>
#include <win32/observe.h>
#include <win32/utf8.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The unprivileged user that stands in for a user without write access when the tests
// run as root, to whom permission bits do not apply.
constexpr uid_t kNobody = 65534;

// Acts as another user until destroyed, also when a test ends early.
class EffectiveUser
{
public:
    // Changes only the effective user, so a process started as root keeps its real id and can
    // switch back. Nothing is called when the user is already the right one.
    explicit EffectiveUser(uid_t user) : m_previous(geteuid())
    {
        if (user != m_previous && seteuid(user) != 0)
            throw std::runtime_error("cannot act as user " + std::to_string(user));
    }
    // Aborts if the old user cannot be restored: a destructor must not throw, and the tests that
    // follow would otherwise run as the wrong user.
    ~EffectiveUser()
    {
        if (geteuid() != m_previous && seteuid(m_previous) != 0)
            std::abort();
    }
    // A copy would switch the user back a second time, perhaps in the middle of another scope.
    EffectiveUser(const EffectiveUser&) = delete;
    EffectiveUser& operator=(const EffectiveUser&) = delete;

private:
    uid_t m_previous;
};

// AT_EACCESS makes the check use the effective user, the one that EffectiveUser changes; without
// it the real user would be asked, and root would seem able to write.
bool CanAccess(const fs::path& path, int mode)
{
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

class StdHoleSizesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win32::observe::clearMessageBoxes();
        m_metricSystem = LanguageText(54);
        m_inchSystem = LanguageText(55);
        ASSERT_FALSE(m_metricSystem.IsEmpty()) << "the language module names the table systems";
        // The names must differ, or asking for inches could not be told from asking for
        // millimetres.
        ASSERT_NE(m_metricSystem, m_inchSystem);
    }
    void TearDown() override { win32::observe::clearMessageBoxes(); }

    // The temporary stream is closed at the end of the statement, so the table is complete before
    // a test reads it.
    void WriteTable(const char* fileName, const std::string& contents)
    {
        std::ofstream(m_root.dataFolder() / fileName, std::ios::binary) << contents;
    }

    double Read(const CString& system, std::vector<double>& sizes)
    {
        return m_rule.ReadstdHoleSizesfromTextFile(system, sizes);
    }

    // Declared before the rule, so the temporary root is set up before the rule is built and
    // outlives it.
    qelvane::test::TempPlatformRoot m_root;
    CQelRule m_rule;
    CString m_metricSystem;
    CString m_inchSystem;
};

// Sizes marked -1 are enabled and -0 disabled, so 4.5 drops out and the blank line is skipped. The
// largest, 6 mm, returns as 0.006 m while the vector keeps millimetres. The 99.0 put in beforehand
// must be gone: a read replaces the contents instead of appending.
TEST_F(StdHoleSizesTest, MetricTableGivesItsEnabledSizesAndTheLargestInMetres)
{
    WriteTable("Metric.txt", "3.000000-1\n\n4.500000-0\n6.000000-1\n");
    WriteTable("Inch.txt", "0.250000-1\n0.500000-1\n");
    std::vector<double> sizes{99.0};
    EXPECT_DOUBLE_EQ(Read(m_metricSystem, sizes), 0.006);
    EXPECT_EQ(sizes, (std::vector<double>{3.0, 6.0}));
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
}

// The vector stays in inches, and only the returned maximum is converted: 0.5 inch is 0.0127 m.
// The lines end in CR LF here, which must not hide the final 1.
TEST_F(StdHoleSizesTest, InchTableGivesInchesAndTheLargestInMetres)
{
    WriteTable("Metric.txt", "3.000000-1\n");
    WriteTable("Inch.txt", "0.250000-1\r\n0.500000-1\r\n");
    std::vector<double> sizes;
    EXPECT_NEAR(Read(m_inchSystem, sizes), 0.0127, 1e-7);
    EXPECT_EQ(sizes, (std::vector<double>{0.25, 0.5}));
}

// A name that is neither system still yields the metric sizes, but the maximum is taken over both
// tables: 0.5 inch is 0.0127 m and beats 6 mm. Once the inch table is empty, the maximum falls
// back to 0.006.
TEST_F(StdHoleSizesTest, AnotherSystemNameTakesMetricSizesAndTheLargerMaximum)
{
    WriteTable("Metric.txt", "3.000000-1\n6.000000-1\n");
    WriteTable("Inch.txt", "0.500000-1\n");
    std::vector<double> sizes;
    EXPECT_NEAR(Read(L"Another Unit", sizes), 0.5 / 39.370078740157, 1e-12);
    EXPECT_EQ(sizes, (std::vector<double>{3.0, 6.0}));

    WriteTable("Inch.txt", "");
    EXPECT_DOUBLE_EQ(Read(L"Another Unit", sizes), 0.006);
}

// 12 and 2.5 stay although blanks, a tab or a CR follow their 1, and 2.5 has blanks in front too.
// "abc-1" holds no number, and "8.0-10" ends in 0, so it counts as disabled like 7.
TEST_F(StdHoleSizesTest, LinesAreJudgedByTheirLastCharacterAfterTrailingBlanks)
{
    WriteTable("Metric.txt", "12.000000-1 \r\nabc-1\n  2.500000-1\t\n7.000000-0\n8.0-10\n");
    WriteTable("Inch.txt", "");
    std::vector<double> sizes;
    Read(m_metricSystem, sizes);
    EXPECT_EQ(sizes, (std::vector<double>{12.0, 2.5}));
}

// Lines that hold no finite, positive size, or no text at all, are left out as other
// malformed lines are: the largest drill stays a size of the table.
TEST_F(StdHoleSizesTest, LinesWithoutAFinitePositiveSizeAreLeftOut)
{
    using namespace std::string_literals;
    // The literals are split because an escape would swallow the digits after it: \0 followed by 5
    // would read as \05, and \x01 followed by 3 as \x013. The s suffix keeps the text beyond the
    // embedded null, where a plain C string would end.
    const std::string garbage = "\x89PNG-1\n2\0"
                                "5-1\n7\xff\xfe-1\n\x01"
                                "3-1\n4\x1b-1\n"s;
    // The thousand nines overflow a double to infinity. 1e308 is still finite as a double, yet the
    // line is expected to be dropped as well, leaving 3 and 6.
    WriteTable("Metric.txt", "3.000000-1\ninf-1\nnan-1\n1e308-1\n" + std::string(1000, '9') +
                                 "-1\n-4.000000-1\n0.000000-1\n" + garbage + "6.000000-1\n");
    WriteTable("Inch.txt", "1e308-1\ninfinity-1\n0.500000-1\n");
    std::vector<double> sizes;
    EXPECT_DOUBLE_EQ(Read(m_metricSystem, sizes), 0.006);
    EXPECT_EQ(sizes, (std::vector<double>{3.0, 6.0}));
    EXPECT_NEAR(Read(L"Another Unit", sizes), 0.5 / 39.370078740157, 1e-12);
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
}

// Without a common data folder the tables are missing: each is reported, and no path is
// formed from the file system's root.
TEST_F(StdHoleSizesTest, WithoutADataFolderBothTablesAreMissing)
{
    // A file used as a folder and a name of 300 characters, beyond the usual limit of 255, are two
    // ways to get a root under which no data folder can exist.
    const fs::path rootFile = m_root.path() / "a-file";
    std::ofstream(rootFile) << "not a folder";
    const std::vector<std::pair<const char*, std::string>> roots = {
        {"the platform root is a file", rootFile.string()},
        {"the platform root is too long a path", (m_root.path() / std::string(300, 'r')).string()},
    };
    for (const auto& [why, root] : roots)
    {
        SCOPED_TRACE(why);
        const qelvane::test::ScopedEnvironmentVariable platformRoot("QELVANE_PLATFORM_ROOT", root);
        std::vector<double> sizes{1.0};
        // Only the metric table is asked for, yet both are reported, Metric.txt first; the result
        // is 0 and the old 1.0 is cleared.
        EXPECT_EQ(Read(m_metricSystem, sizes), 0.0);
        EXPECT_TRUE(sizes.empty());
        const auto boxes = win32::observe::takeMessageBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, L"The path of Metric.txt is not valid.");
        EXPECT_EQ(boxes[1].text, L"The path of Inch.txt is not valid.");
    }
}

TEST_F(StdHoleSizesTest, TheMaximumIsTheLargestEnabledSizeNotTheLastLine)
{
    WriteTable("Metric.txt", "10.000000-1\n3.000000-1\n20.000000-0\n");
    WriteTable("Inch.txt", "0.750000-1\n0.250000-1\n");
    std::vector<double> sizes;
    EXPECT_DOUBLE_EQ(Read(m_metricSystem, sizes), 0.01);
    EXPECT_NEAR(Read(m_inchSystem, sizes), 0.75 / 39.370078740157, 1e-12);
}

// The inch table has an enabled size, but it does not stand in for an empty metric table when
// metric is asked for by name.
TEST_F(StdHoleSizesTest, AnEmptyChosenTableGivesNothing)
{
    WriteTable("Metric.txt", "");
    WriteTable("Inch.txt", "0.500000-1\n");
    std::vector<double> sizes{1.0};
    EXPECT_EQ(Read(m_metricSystem, sizes), 0.0);
    EXPECT_TRUE(sizes.empty());
}

TEST_F(StdHoleSizesTest, AMissingTableIsReportedOnceAndTheOtherStillRead)
{
    WriteTable("Inch.txt", "0.500000-1\n");
    std::vector<double> sizes;
    EXPECT_NEAR(Read(m_inchSystem, sizes), 0.0127, 1e-7);
    EXPECT_EQ(sizes, std::vector<double>{0.5});
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The file error's own text, which names the file, not the general fallback.
    EXPECT_NE(boxes[0].text.find((m_root.dataFolder() / "Metric.txt").wstring()),
              std::wstring::npos)
        << win32::toUtf8(boxes[0].text);
    EXPECT_NE(CString(boxes[0].text.c_str()), LanguageText(63));
    // Reading must not create the missing table.
    EXPECT_FALSE(fs::exists(m_root.dataFolder() / "Metric.txt"));

    // The same vector still holds 0.5 from the inch read, so an empty result shows that it was
    // cleared.
    EXPECT_EQ(Read(m_metricSystem, sizes), 0.0);
    EXPECT_TRUE(sizes.empty());
}

TEST_F(StdHoleSizesTest, BothTablesMissingGiveTwoReports)
{
    std::vector<double> sizes{1.0};
    EXPECT_EQ(Read(m_metricSystem, sizes), 0.0);
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(win32::observe::takeMessageBoxes().size(), 2u);
}

TEST_F(StdHoleSizesTest, AReadOnlyTableIsStillReadAndLeftUnchanged)
{
    const std::string contents = "3.000000-1\n6.000000-1\n";
    WriteTable("Metric.txt", contents);
    WriteTable("Inch.txt", "");
    const fs::path table = m_root.dataFolder() / "Metric.txt";
    // Root passes permission checks whatever the bits say, so a root run reads as kNobody; any
    // other user can read as itself.
    const uid_t reader = geteuid() == 0 ? kNobody : geteuid();
    if (reader != geteuid())
    {
        // Reaching a file needs search permission on each folder above it, so the folders from the
        // data folder up to the temporary root are opened to others.
        for (fs::path folder = m_root.dataFolder(); folder != m_root.path().parent_path();
             folder = folder.parent_path())
            fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        fs::permissions(m_root.dataFolder() / "Inch.txt", fs::perms::others_read,
                        fs::perm_options::add);
        // The reader must own the table for the owner_read bit set below to apply to it; the group
        // id of -1 leaves the group unchanged.
        ASSERT_EQ(chown(table.c_str(), reader, static_cast<gid_t>(-1)), 0);
    }
    fs::permissions(table, fs::perms::owner_read, fs::perm_options::replace);

    std::vector<double> sizes;
    double largest = 0.0;
    {
        // Limited to this block, so the original user is back before the table is compared and the
        // fixture cleans up.
        const EffectiveUser as(reader);
        // Both checks make sure the set-up works: the reader can open the table for reading but
        // not for writing, so a read that asked for write access would fail.
        ASSERT_TRUE(CanAccess(table, R_OK));
        ASSERT_FALSE(CanAccess(table, W_OK)) << "the reader could write the table";
        largest = Read(m_metricSystem, sizes);
    }
    EXPECT_DOUBLE_EQ(largest, 0.006);
    EXPECT_EQ(sizes, (std::vector<double>{3.0, 6.0}));
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
    std::ifstream file(table);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), contents);
}
} // namespace
