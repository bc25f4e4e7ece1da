/*
 * Makes three help calls, with a file that exists, one that is missing and none at all, then
 * checks the records that the log and a hook received. Each call is expected to return null, so
 * the records are what tells the calls apart.
 */
#include <htmlhelp.h>
#include <win32/observe.h>

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
TEST(HtmlHelp, RecordsEachCallWithWhetherItsFileWasThere)
{
    qelvane::test::TempFolder folder("htmlhelp");
    const auto help = folder.path() / "Guide.chm";
    std::ofstream(help) << "<html></html>\n";
    const std::wstring present = help.wstring();
    const std::wstring missing = (folder.path() / "Missing.chm").wstring();

    // Calls logged earlier in this process would upset the count of three below.
    win32::observe::clearHtmlHelpCalls();
    std::vector<win32::observe::HtmlHelpRecord> hooked;
    win32::observe::setHtmlHelpHook([&](const auto& record) { hooked.push_back(record); });
    const HWND owner = reinterpret_cast<HWND>(7);
    EXPECT_EQ(HtmlHelpW(owner, present.c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(HtmlHelpW(nullptr, missing.c_str(), HH_HELP_CONTEXT, 207), nullptr);
    EXPECT_EQ(HtmlHelpW(nullptr, nullptr, HH_DISPLAY_TOPIC, 0), nullptr);
    // The hook holds a reference to the local vector, so it has to go before the vector does.
    win32::observe::setHtmlHelpHook(nullptr);

    const auto calls = win32::observe::takeHtmlHelpCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].file, present);
    EXPECT_EQ(calls[0].command, static_cast<UINT>(HH_DISPLAY_TOPIC));
    EXPECT_TRUE(calls[0].fileFound);
    EXPECT_EQ(calls[1].file, missing);
    EXPECT_EQ(calls[1].command, static_cast<UINT>(HH_HELP_CONTEXT));
    EXPECT_EQ(calls[1].data, 207u);
    EXPECT_FALSE(calls[1].fileFound);
    EXPECT_EQ(calls[2].file, L"");
    EXPECT_FALSE(calls[2].fileFound);
    EXPECT_EQ(hooked.size(), 3u);
    EXPECT_TRUE(win32::observe::takeHtmlHelpCalls().empty()) << "taking empties the log";
}
} // namespace
