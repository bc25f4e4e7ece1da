// The results dump: its file name beside the part, its text, and a file that cannot be written.
#include <QELResultsDump.h>

#include <CQelRule.h>
#include <FileBytes.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <TempFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
using qelvane::test::FileBytes;

// Keeps its own copy of the text, because getMessage hands out a pointer into it that stays good
// for as long as the finding lives.
class TextFinding : public QELResult
{
public:
    explicit TextFinding(const wchar_t* text) : QELResult(std::vector<QELEntityId>{}), m_text(text)
    {
    }
    const wchar_t* getMessage() const override { return m_text.c_str(); }

private:
    std::wstring m_text;
};

// A set of a rule that examined `runs` items, with one finding per text.
std::unique_ptr<QELResultSet> SetOf(const CQelRule& rule, int runs,
                                    const std::vector<const wchar_t*>& findings)
{
    auto set = std::make_unique<QELResultSet>(&rule);
    for (const wchar_t* text : findings)
        set->add(new TextFinding(text));
    // A null stands for an item examined without a finding. Findings count as examined too, so the
    // loop starts at their number: 2 texts and 5 runs add 3 nulls and read as [Failed 2/5].
    for (int i = static_cast<int>(findings.size()); i < runs; ++i)
        set->add(nullptr);
    return set;
}

const std::string kHeader = "================================================================\n"
                            "This file contains resultant information after running QEL rules\n"
                            "================================================================\n";

TEST(ResultsDumpPath, ReplacesTheExtensionOfTheFileNameOnly)
{
    // The last dot counts, and just within the file name: bracket.rev2.prt loses .prt alone, the
    // dot in the folder parts.v2 is left, and a name ending in a dot does not get a second one.
    const struct
    {
        const wchar_t* part;
        const wchar_t* dump;
    } cases[] = {
        {L"/parts/bracket.rev2.prt", L"/parts/bracket.rev2.QELResult"},
        {L"/parts/block.json", L"/parts/block.QELResult"},
        {L"/parts.v2/block", L"/parts.v2/block.QELResult"},
        {L"/parts/block", L"/parts/block.QELResult"},
        {L"block.", L"block.QELResult"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultsDumpPath(c.part), CString(c.dump)) << std::filesystem::path(c.part);
}

TEST(ResultsDumpText, ListsFailedRulesWithTheirFindingsThenPassedRules)
{
    CQelRule ratio(CString(L"Hole Depth/Diameter Ratio"));
    // The dash in this name and in a finding's text is outside ASCII; the dump is expected to hold
    // it as the UTF-8 bytes E2 80 93.
    CQelRule corner(CString(L"Sharp Inner Corners – Milled"));
    CQelRule bottom(CString(L"Flat Bottom Holes"));
    CQelRule turned(CString(L"Turn Corner Radius"));
    const auto failing = SetOf(ratio, 5, {L"Ratio 3.2 exceeds 2.75", L"Ratio 4 exceeds 2.75"});
    const auto oneFinding = SetOf(corner, 1, {L"Corner radius 0 – no tool fits"});
    const auto passing = SetOf(bottom, 3, {});
    const auto neverRan = SetOf(turned, 0, {});
    QELResultSet group(true);
    // Failed and passed sets alternate, to be split into two lists that keep this order. The group
    // set and the null pointer are listed in neither but count in the total, hence 2 failed and 2
    // passed of 6. The set with no examined items passes and shows its name alone.
    const std::vector<const QELResultSet*> sets = {failing.get(), passing.get(),  oneFinding.get(),
                                                   &group,        neverRan.get(), nullptr};

    EXPECT_EQ(ResultsDumpText(sets),
              kHeader + "Rules failed[2/6]\n"
                        "\tHole Depth/Diameter Ratio [Failed 2/5]\n"
                        "\t\tInstance[1]\n"
                        "\t\t\tSummary: Ratio 3.2 exceeds 2.75\n"
                        "\t\tInstance[2]\n"
                        "\t\t\tSummary: Ratio 4 exceeds 2.75\n"
                        "\tSharp Inner Corners \xE2\x80\x93 Milled [Failed 1/1]\n"
                        "\t\tInstance[1]\n"
                        "\t\t\tSummary: Corner radius 0 \xE2\x80\x93 no tool fits\n"
                        "\n"
                        "Rules passed[2/6]\n"
                        "\tFlat Bottom Holes Passed[3/3]\n"
                        "\tTurn Corner Radius\n");
}

TEST(ResultsDumpText, ARunWhereEveryRulePassed)
{
    CQelRule a(CString(L"A"));
    CQelRule b(CString(L"B"));
    const auto first = SetOf(a, 2, {});
    const auto second = SetOf(b, 4, {});
    // The heading of failed rules and the blank line after it stay even when no rule failed.
    EXPECT_EQ(ResultsDumpText({first.get(), second.get()}),
              kHeader +
                  "Rules failed[0/2]\n\nRules passed[2/2]\n\tA Passed[2/2]\n\tB Passed[4/4]\n");
}

TEST(WriteResultsDump, ReplacesTheFileWholeAndLeavesNothingWhenItCannotWrite)
{
    qelvane::test::TempFolder folder("results-dump");
    CQelRule rule(CString(L"Long rule name ") + CString(L'x', 3000));
    const auto set = SetOf(rule, 1, {});
    const auto dump = folder.path() / "part.QELResult";
    // The old file is longer than the new dump, so bytes left over from it would show in the
    // comparison. The temporary stream closes at the end of this statement, before the dump is
    // written.
    std::ofstream(dump) << std::string(10000, 'o');

    ASSERT_EQ(WriteResultsDump(CString(dump.wstring().c_str()), {set.get()}), S_OK);
    EXPECT_EQ(FileBytes(dump), ResultsDumpText({set.get()}));
    EXPECT_NE(FileBytes(dump).find(std::string(3000, 'x') + " Passed[1/1]\n"), std::string::npos)
        << "long names are written whole";

    // The folder is not made on the way: the write fails, and the listing at the end has no entry
    // named missing.
    const auto missingFolder = folder.path() / "missing" / "part.QELResult";
    EXPECT_EQ(WriteResultsDump(CString(missingFolder.wstring().c_str()), {set.get()}), E_FAIL);
    EXPECT_EQ(WriteResultsDump(CString(), {set.get()}), E_FAIL);

    // A folder in the way of the file: nothing of the new dump is left beside it.
    const auto blocked = folder.path() / "blocked.QELResult";
    std::filesystem::create_directory(blocked);
    EXPECT_EQ(WriteResultsDump(CString(blocked.wstring().c_str()), {set.get()}), E_FAIL);
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.push_back(entry.path().filename());
    // A directory is walked in no set order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::filesystem::path>{"blocked.QELResult", "part.QELResult"}));
}
} // namespace
