/*
 * Creates dialog 100 from the test resource module, checks one radio button and compares the
 * dumped window tree with one exact string. A change to the dialog template, its font or the dump
 * format therefore shows up here.
 */
#include "TestResources.h"

#include <HeadlessTest.h>

namespace
{
using namespace qelvane::test;
using WindowTreeDumpTest = HeadlessTest;

TEST_F(WindowTreeDumpTest, ShowsEveryWindowWithItsPlaceTextAndState)
{
    const HWND dialog =
        CreateDialogParamW(testResources(), MAKEINTRESOURCEW(kDialog), nullptr, nullptr, 0);
    CheckDlgButton(dialog, kTwo, BST_CHECKED);
    m_driver.pump();

    // Places are the template's dialog units scaled by 6/4 across and 13/8 down, then rounded:
    // Cancel at 104,70 gives 156,114. The picture is 4x2 like its bitmap, not the 20 by 20 units
    // of its template. The focus is on the first tab stop.
    EXPECT_EQ(uidriver::dumpWindowTree(dialog), L"#32770 #0 \"Settings\" 15,16 246x175\n"
                                                L"  Static #101 \"&Name:\" 6,7 60x13\n"
                                                L"  Edit #10 \"first\" 72,7 90x20 focused\n"
                                                L"  Button #20 \"One\" 6,33 60x16\n"
                                                L"  Button #21 \"Two\" 6,52 60x16 checked\n"
                                                L"  Button #22 \"Three\" 6,72 60x16\n"
                                                L"  Button #23 \"Plain\" 75,33 60x16\n"
                                                L"  Button #30 \"Check\" 75,52 60x16\n"
                                                L"  Button #31 \"Hidden\" 75,72 60x20 hidden\n"
                                                L"  Button #32 \"Disabled\" 144,33 60x20 disabled\n"
                                                L"  Button #1 \"OK\" 90,114 60x23 default\n"
                                                L"  Button #2 \"Cancel\" 156,114 60x23\n"
                                                L"  Static #40 \"\" 6,98 4x2 image=bitmap 400\n");
}
} // namespace
