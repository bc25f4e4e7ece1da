#include <CQelRule.h>

#include <temp_platform_root.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
CString LanguageText(UINT id)
{
    CString text;
    if (HMODULE module = GetModuleHandleW(L"velmorra"))
        text.LoadString(module, id);
    return text;
}

class StdHoleSizesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win32::observe::clearMessageBoxes();
        metricSystem = LanguageText(54);
        inchSystem = LanguageText(55);
        ASSERT_FALSE(metricSystem.IsEmpty()) << "the language module names the table systems";
        ASSERT_NE(metricSystem, inchSystem);
    }
    void TearDown() override { win32::observe::clearMessageBoxes(); }

    void WriteTable(const char* fileName, const std::string& contents)
    {
        std::ofstream(root.dataFolder() / fileName, std::ios::binary) << contents;
    }

    double Read(const CString& system, std::vector<double>& sizes)
    {
        return rule.ReadstdHoleSizesfromTextFile(system, sizes);
    }

    qelvane::test::TempPlatformRoot root;
    CQelRule rule;
    CString metricSystem;
    CString inchSystem;
};

TEST_F(StdHoleSizesTest, MetricTableGivesItsEnabledSizesAndTheLargestInMetres)
{
    WriteTable("Metric.txt", "3.000000-1\n\n4.500000-0\n6.000000-1\n");
    WriteTable("Inch.txt", "0.250000-1\n0.500000-1\n");
    std::vector<double> sizes{99.0};
    EXPECT_DOUBLE_EQ(Read(metricSystem, sizes), 0.006);
    EXPECT_EQ(sizes, (std::vector<double>{3.0, 6.0}));
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
}

TEST_F(StdHoleSizesTest, InchTableGivesInchesAndTheLargestInMetres)
{
    WriteTable("Metric.txt", "3.000000-1\n");
    WriteTable("Inch.txt", "0.250000-1\r\n0.500000-1\r\n");
    std::vector<double> sizes;
    EXPECT_NEAR(Read(inchSystem, sizes), 0.0127, 1e-7);
    EXPECT_EQ(sizes, (std::vector<double>{0.25, 0.5}));
}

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

TEST_F(StdHoleSizesTest, LinesAreJudgedByTheirLastCharacterAfterTrailingBlanks)
{
    WriteTable("Metric.txt", "12.000000-1 \r\nabc-1\n  2.500000-1\t\n7.000000-0\n8.0-10\n");
    WriteTable("Inch.txt", "");
    std::vector<double> sizes;
    Read(metricSystem, sizes);
    EXPECT_EQ(sizes, (std::vector<double>{12.0, 0.0, 2.5}));
}

TEST_F(StdHoleSizesTest, TheMaximumIsTheLargestEnabledSizeNotTheLastLine)
{
    WriteTable("Metric.txt", "10.000000-1\n3.000000-1\n20.000000-0\n");
    WriteTable("Inch.txt", "0.750000-1\n0.250000-1\n");
    std::vector<double> sizes;
    EXPECT_DOUBLE_EQ(Read(metricSystem, sizes), 0.01);
    EXPECT_NEAR(Read(inchSystem, sizes), 0.75 / 39.370078740157, 1e-12);
}

TEST_F(StdHoleSizesTest, AnEmptyChosenTableGivesNothing)
{
    WriteTable("Metric.txt", "");
    WriteTable("Inch.txt", "0.500000-1\n");
    std::vector<double> sizes{1.0};
    EXPECT_EQ(Read(metricSystem, sizes), 0.0);
    EXPECT_TRUE(sizes.empty());
}

TEST_F(StdHoleSizesTest, AMissingTableIsReportedOnceAndTheOtherStillRead)
{
    WriteTable("Inch.txt", "0.500000-1\n");
    std::vector<double> sizes;
    EXPECT_NEAR(Read(inchSystem, sizes), 0.0127, 1e-7);
    EXPECT_EQ(sizes, std::vector<double>{0.5});
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].text.empty());
    EXPECT_FALSE(std::filesystem::exists(root.dataFolder() / "Metric.txt"));

    EXPECT_EQ(Read(metricSystem, sizes), 0.0);
    EXPECT_TRUE(sizes.empty());
}

TEST_F(StdHoleSizesTest, BothTablesMissingGiveTwoReports)
{
    std::vector<double> sizes{1.0};
    EXPECT_EQ(Read(metricSystem, sizes), 0.0);
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(win32::observe::takeMessageBoxes().size(), 2u);
}

TEST_F(StdHoleSizesTest, AReadOnlyTableIsStillReadAndLeftUnchanged)
{
    const std::string contents = "3.000000-1\n6.000000-1\n";
    WriteTable("Metric.txt", contents);
    WriteTable("Inch.txt", "");
    const auto path = root.dataFolder() / "Metric.txt";
    std::filesystem::permissions(path, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    std::vector<double> sizes;
    EXPECT_DOUBLE_EQ(Read(metricSystem, sizes), 0.006);
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), contents);
}
} // namespace
