// Every rule the three rule libraries make names a description page that the staged
// installation holds, and the staged help file is there.
#include <CQelRule.h>
#include <FileBytes.h>
#include <QELRuleTypes.h>
#include <TempPlatformRoot.h>
#include <win32/utf8.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
using qelvane::test::FileBytes;

// An unset variable gives an empty path, since a null pointer must not reach the path constructor.
// Paths built from it are then relative to the working directory.
std::filesystem::path StageFolder()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    return stage ? std::filesystem::path(stage) : std::filesystem::path();
}

TEST(DescriptionPages, EveryRuleOfEveryLibraryHasItsPage)
{
    // Declared before any library is loaded, so it is still there while the rules are made and
    // asked for their pages.
    qelvane::test::TempPlatformRoot root;
    const struct
    {
        const wchar_t* library;
        std::vector<int> ids;
    } libraries[] = {
        {L"mirelok",
         {QEL_HOLE_RATIO, QEL_HOLE_BOTTOM, QEL_HOLE_STD_DRILL_SIZE, QEL_HOLE_ENTRY_EXIT,
          QEL_HOLE_INTERSECTING, QEL_PARTIAL_HOLE, QEL_MILL_SHARP_CORNER, QEL_MILL_TOP_FILLET,
          QEL_MILL_DEEP_POCKET_SLOT, QEL_MILL_INACCESSIBLE_FEATS, QEL_TURN_ASPECT_RATIO,
          QEL_TURN_MIN_CORNER_RADIUS, QEL_TURN_BORE_RELIEF, QEL_TURN_CAST_PARTS, QEL_GENERIC_TOL}},
        {L"sebrant",
         {QEL_SM_HOLE_DIA_TCK_RATIO, QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
          QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO, QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO,
          QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO, QEL_SM_MIN_BEND_RADIUS,
          QEL_SM_HOLE_STD_DRILL_SIZE}},
        {L"pellion", {QEL_IM_MINIMUM_WALL_THICKNESS, QEL_IM_MAXIMUM_WALL_THICKNESS}},
    };
    // Both folders are compared in canonical form, so links and dot segments make no difference.
    // The call throws if the staged folder does not exist.
    const auto pageFolder =
        std::filesystem::canonical(StageFolder() / "Lang" / "english" / "qelvane");
    int pages = 0;
    for (const auto& library : libraries)
    {
        const std::wstring path = (StageFolder() / "bin" / library.library).wstring();
        HMODULE module = LoadLibraryW(path.c_str());
        ASSERT_NE(module, nullptr) << win32::toUtf8(path);
        // The export returns 0 on success and hands the new rule out through its second argument.
        auto getRule =
            reinterpret_cast<int (*)(int, CQelRule**)>(GetProcAddress(module, "getRule"));
        ASSERT_NE(getRule, nullptr);
        for (const int id : library.ids)
        {
            CQelRule* made = nullptr;
            // A rule the library does not make yet names no page.
            if (getRule(id, &made) != 0)
                continue;
            // Takes over the rule and deletes it at the end of each pass, before FreeLibrary
            // unloads the code the rule came from.
            std::unique_ptr<CQelRule> rule(made);
            const std::filesystem::path page(win32::toUtf8(rule->GetDescriptionPath()));
            SCOPED_TRACE(page.string());
            // Must come before canonical and the reading of the text, which both need an existing
            // file.
            ASSERT_TRUE(std::filesystem::is_regular_file(page));
            EXPECT_EQ(std::filesystem::canonical(page).parent_path(), pageFolder);
            const std::string text = FileBytes(page);
            for (const char* section :
                 {"<h1>", "What it checks", "Why it matters", "Limit", "Example"})
                EXPECT_NE(text.find(section), std::string::npos) << section;
            ++pages;
        }
        FreeLibrary(module);
    }
    // Rules that are not made are skipped above, so without this floor the test would pass with no
    // page looked at. The lists hold 15 + 7 + 2 = 24 ids, which leaves room for four skipped ones.
    EXPECT_GE(pages, 20) << "the rules the libraries make were looked up";
}

TEST(DescriptionPages, TheHelpFileIsStagedBesideTheLanguageModule)
{
    const auto help = StageFolder() / "Lang" / "english" / "Qelvane.chm";
    ASSERT_TRUE(std::filesystem::is_regular_file(help));
    // The title is searched for in the file's bytes as they are, so it has to stand there as plain
    // text.
    EXPECT_NE(FileBytes(help).find("<title>Qelvane Help</title>"), std::string::npos);
}
} // namespace
