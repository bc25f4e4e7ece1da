// The dialog templates of the language module. Positions and sizes are dialog
// units of the template's 8-point font (6 x 13 pixels a character): 2 units across
// are 3 pixels, 8 units down are 13 pixels.
#include "Resources.h"

#include <commctrl.h>
#include <windows.h>

#include <algorithm>
#include <iterator>

namespace velmorra
{
namespace
{
// Controls without this bit are created hidden. The four row helpers below leave it out, so the
// rows of all three parameter panels start hidden, as do the process choice and its frames.
constexpr DWORD kShown = WS_VISIBLE;
// SS_NOPREFIX prints an ampersand as it is instead of underlining the next character.
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
// SS_NOTIFY makes a static control report clicks to its parent, which a plain label does not do; a
// link depends on it.
constexpr DWORD kLink = SS_LEFT | SS_NOTIFY | SS_NOPREFIX;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
// Without ES_AUTOHSCROLL a multi-line edit wraps its text at the right edge, so a long note needs
// height rather than width.
constexpr DWORD kNote = ES_LEFT | ES_MULTILINE | ES_READONLY;
// ES_AUTOHSCROLL lets a number run past the width of the box. ES_NUMBER is absent because it would
// refuse the decimal separator that a ratio needs.
constexpr DWORD kNumber = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// No UDS_AUTOBUDDY or UDS_SETBUDDYINT here: the style itself neither ties the spin button to an
// edit nor makes it write whole numbers into one.
constexpr DWORD kSpin = UDS_ARROWKEYS;
constexpr DWORD kFrame = BS_GROUPBOX;

// The default height of 9 holds one line. The width of 146 units is 219 pixels, or 36 characters
// at 6 pixels each. "Minimum blind bore relief of bore" has 33 and fits; "Minimum hole to edge
// distance/thickness" has 39, wraps, and so passes 18. Check a new or longer caption against this
// limit, because text beyond the height is cut off.
constexpr QelvaneDialogItem label(UINT id, const wchar_t* text, short y, short cy = 9)
{
    return {L"Static", text, 0, id, kLabel, 0, 6, y, 146, cy};
}
// Sits one unit lower than the edit of its row, 109 against 108, to bring its text level with the
// text inside the edit's border. It ends at 66, which leaves 4 units before the edit at 70.
constexpr QelvaneDialogItem unit(UINT id, const wchar_t* text, short y)
{
    return {L"Static", text, 0, id, kLabel, 0, 6, y, 60, 9};
}
// The edit spans 70 to 120 across and is 12 high. In a one-line row with its caption at 98, the
// caption ends at 107, the edit runs from 108 to 120 and the next caption starts at 122, so rows
// repeat every 24 units. A two-line caption makes that 33: 122, then 155.
constexpr QelvaneDialogItem number(UINT id, short y)
{
    return {L"Edit", L"", 0, id, kNumber, 0, 70, y, 50, 12};
}
// Starts at 120, exactly where the edit ends, and has the same height, so the two look like one
// control. Give both the same y.
constexpr QelvaneDialogItem spin(UINT id, short y)
{
    return {UPDOWN_CLASSW, nullptr, 0, id, kSpin, 0, 120, y, 10, 12};
}

// The result pane: header, buttons and links on top; below them the result area
// (views 2 and 3) and, in the same place, the settings area (view 1) with the process
// choice and the three parameter panels, of which one shows at a time. Each row of a
// panel is a caption on one line (two for the long sheet-metal captions) and under
// it a unit label, the edit and its spin button.
constexpr QelvaneDialogItem kPaneItems[] = {
    {L"Static", L"Qelvane", 0, 7062, kShown | kLink, 0, 4, 2, 60, 9},
    {L"Static", L"qelvane.example", 0, 7061, kShown | kLink, 0, 94, 2, 66, 9},
    {L"Edit", L"", 0, 7016, kShown | ES_CENTER | ES_MULTILINE | ES_READONLY, 0, 4, 14, 158, 10},
    {L"Static", nullptr, 0, 6011, kShown | SS_ETCHEDFRAME, 0, 4, 26, 158, 1},
    {L"Button", L"Run", 0, 204, kShown | kPush | WS_GROUP, 0, 4, 30, 38, 14},
    {L"Button", L"Settings", 0, 218, kShown | kPush, 0, 44, 30, 38, 14},
    {L"Button", L"Help", 0, 207, kShown | kPush, 0, 84, 30, 38, 14},
    {L"Button", L"Close", 0, 206, kShown | kPush, 0, 124, 30, 38, 14},
    {L"Edit", L"", 0, 7065, kShown | kNote, 0, 4, 48, 158, 10},
    {L"Static", nullptr, 0, 222, kShown | SS_BITMAP, 0, 4, 48, 10, 10},
    {L"Edit", L"The part has changed since these results were found.", 0, 7007, kShown | kNote, 0,
     18, 48, 144, 20},
    {WC_TREEVIEWW, nullptr, 0, 6002,
     kShown | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
         TVS_SHOWSELALWAYS,
     0, 4, 70, 150, 140},
    {L"Edit", L"", 0, 6009, kShown | kNote | ES_AUTOVSCROLL | WS_BORDER, 0, 4, 214, 150, 40},
    {L"Static", L"", 0, 201, kShown | kLabel, 0, 4, 258, 150, 9},
    {L"Static", L"", 0, 203, kShown | kLabel, 0, 4, 270, 150, 9},

    {L"Button", L"Process", 0, 7066, kFrame, 0, 4, 48, 150, 36},
    {L"Button", L"Milled", 0, 7067, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 10, 58, 60, 10},
    {L"Button", L"Turned", 0, 7068, BS_AUTORADIOBUTTON, 0, 80, 58, 60, 10},
    {L"Button", L"Sheet metal", 0, 7097, BS_AUTORADIOBUTTON, 0, 10, 70, 60, 10},
    {L"Button", L"Moulded", 0, 7151, BS_AUTORADIOBUTTON, 0, 80, 70, 60, 10},
    {L"Button", L"Limits", 0, 7069, kFrame | WS_GROUP, 0, 4, 88, 150, 200},

    label(7070, L"Maximum hole depth/diameter", 98),
    unit(7135, L"Ratio", 109),
    number(7072, 108),
    spin(7073, 108),
    label(7071, L"Minimum hole area inside the part", 122),
    unit(7074, L"Percent", 133),
    number(7075, 132),
    spin(7088, 132),
    label(7076, L"Maximum tool length/diameter", 146),
    unit(7077, L"Ratio", 157),
    number(7078, 156),
    spin(7089, 156),
    label(7079, L"Minimum turn corner radius", 170),
    unit(7080, L"Radius", 181),
    number(7081, 180),
    spin(7090, 180),
    label(7096, L"Minimum blind bore relief of bore", 194),
    unit(7093, L"Percent", 205),
    number(7094, 204),
    spin(7095, 204),
    label(7082, L"Minimum linear tolerance", 218),
    unit(7083, L"Tolerance", 229),
    number(7084, 228),
    spin(7091, 228),
    label(7085, L"Minimum angular tolerance", 242),
    unit(7086, L"Tolerance", 253),
    number(7087, 252),
    spin(7092, 252),

    label(7098, L"Minimum hole diameter/thickness", 98),
    unit(7110, L"Ratio", 109),
    number(7111, 108),
    spin(7112, 108),
    label(7100, L"Minimum hole to edge distance/thickness", 122, 18),
    unit(7107, L"Ratio", 142),
    number(7108, 141),
    spin(7109, 141),
    label(7101, L"Minimum countersink to edge/thickness", 155, 18),
    unit(7104, L"Ratio", 175),
    number(7105, 174),
    spin(7106, 174),
    label(7102, L"Minimum countersink spacing/thickness", 188, 18),
    unit(7113, L"Ratio", 208),
    number(7114, 207),
    spin(7115, 207),
    label(7119, L"Minimum simple hole spacing/thickness", 221, 18),
    unit(7116, L"Ratio", 241),
    number(7117, 240),
    spin(7118, 240),
    label(7120, L"Minimum bend radius ratio", 254),
    unit(7103, L"Ratio", 265),
    number(7122, 264),
    spin(7125, 264),

    label(7152, L"Minimum wall thickness", 98),
    unit(7156, L"Thickness", 109),
    number(7154, 108),
    spin(7158, 108),
    label(7153, L"Maximum wall thickness", 122),
    unit(7157, L"Thickness", 133),
    number(7155, 132),
    spin(7159, 132),

    {L"Static", L"Standard hole sizes", 0, 7133, kLabel, 0, 50, 282, 70, 9},
    {L"Static", nullptr, 0, 7127, SS_ETCHEDFRAME, 0, 54, 288, 70, 1},
    {L"Button", L"Edit...", 0, 7131, kPush, 0, 78, 298, 40, 12},
    {L"Button", L"Reset", 0, 7099, kShown | kPush, 0, 6, 306, 60, 14},
    {L"Static", L"Check against standards", 0, 7150, kShown | kLink | SS_CENTER, 0, 34, 306, 100,
     9},
};

// The standard hole sizes: the choice of table, the two grids of sizes, the size tolerance
// with its unit, and the buttons.
constexpr QelvaneDialogItem kHoleSizeItems[] = {
    {L"Button", L"Tables", 0, 7129, kShown | kFrame, 0, 6, 4, 308, 34},
    {L"Button", L"Metric sizes", 0, 7130, kShown | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0,
     12, 14, 90, 10},
    {L"Button", L"Inch sizes", 0, 7131, kShown | BS_AUTORADIOBUTTON, 0, 12, 25, 90, 10},
    {L"Button", L"Metric and inch sizes", 0, 7132, kShown | BS_AUTORADIOBUTTON, 0, 160, 14, 140,
     10},
    {L"Button", L"Sizes in the document's unit", 0, 7133, kShown | BS_AUTORADIOBUTTON, 0, 160, 25,
     140, 10},
    {L"OrvicadeGrid", nullptr, 0, 7142, kShown | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 6, 44, 150,
     150},
    {L"OrvicadeGrid", nullptr, 0, 7140, kShown | WS_BORDER | WS_TABSTOP, 0, 164, 44, 150, 150},
    {L"Static", L"Size tolerance", 0, 7128, kShown | kLabel, 0, 6, 202, 60, 9},
    {L"Edit", L"", 0, 7017, kShown | kNumber, 0, 70, 200, 50, 12},
    {UPDOWN_CLASSW, nullptr, 0, 7144, kShown | kSpin, 0, 120, 200, 10, 12},
    {L"ComboBox", nullptr, 0, 7134, kShown | CBS_DROPDOWNLIST | WS_TABSTOP, 0, 136, 200, 40, 40},
    {L"Button", L"OK", 0, IDOK, kShown | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 152, 222, 50,
     14},
    {L"Button", L"Cancel", 0, IDCANCEL, kShown | kPush, 0, 208, 222, 50, 14},
    {L"Button", L"Help", 0, 7145, kShown | kPush, 0, 264, 222, 50, 14},
};

// The progress dialog of a check run: status text, bar and the button that cancels.
constexpr QelvaneDialogItem kProgressItems[] = {
    {L"Static", L"", 0, 4513, kShown | kLabel, 0, 7, 7, 186, 9},
    {PROGRESS_CLASSW, nullptr, 0, 4512, kShown | WS_BORDER, 0, 7, 19, 186, 10},
    {L"Button", L"Cancel", 0, IDOK, kShown | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 75, 35, 50, 14},
};

// Each entry points at an item array above and takes its count from std::size, so adding a control
// needs no change here. The pane, 6001, is a child without a caption, made to sit inside another
// window; the other two are captioned pop-ups. Sizes follow from the font: 200 by 56 units are 300
// by 91 pixels, so another font or point size rescales the whole layout. Control ids need to be
// unique just within a dialog: 7131 is "Edit..." in the pane but "Inch sizes" in the hole-size
// dialog.
constexpr QelvaneDialogTemplate kTable[] = {
    {4511, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 200, 56,
     L"Qelvane", nullptr, L"MS Shell Dlg", 8, FW_NORMAL, 0, kProgressItems,
     std::size(kProgressItems)},
    {6001, DS_SETFONT | DS_CONTROL | WS_CHILD, 0, 0, 0, 166, 324, nullptr, nullptr, L"MS Shell Dlg",
     8, FW_NORMAL, 0, kPaneItems, std::size(kPaneItems)},
    {7132, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 320, 242,
     L"Standard Hole Sizes", nullptr, L"MS Shell Dlg", 8, FW_NORMAL, 0, kHoleSizeItems,
     std::size(kHoleSizeItems)},
};

// Looks for the first neighbouring pair whose ids do not rise; reaching the end means there is
// none. For 4511, 6001, 7132 both comparisons are false, so the result is true. A second 7132
// would make 7132 >= 7132 true and the result false.
constexpr bool isStrictlyAscending()
{
    return std::adjacent_find(std::begin(kTable), std::end(kTable),
                              [](const QelvaneDialogTemplate& a, const QelvaneDialogTemplate& b)
                              { return a.id >= b.id; }) == std::end(kTable);
}
// A new dialog goes in at the place of its id, otherwise the build stops here. The ids of the
// controls inside a dialog are not checked.
static_assert(isStrictlyAscending(), "dialog ids must be sorted and unique");
} // namespace

// The view refers to constant data with static lifetime, item arrays included, so it owns nothing
// and stays valid while the module is loaded.
std::span<const QelvaneDialogTemplate> dialogs()
{
    return kTable;
}
} // namespace velmorra
