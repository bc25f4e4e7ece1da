// The resources of the window-system tests: a dialog with a control of every
// standard kind, a menu, a bitmap and an icon.
#include <windows.h>

#include <win32/resources.h>

#include <array>

#define TEST_RESOURCES_API __attribute__((visibility("default")))

namespace
{
// A control whose style leaves this out is created hidden, as the one captioned Hidden is.
constexpr DWORD kVisible = WS_VISIBLE;

// WS_GROUP splits the radio buttons. The group that One starts also holds Two and Three, so
// checking Two clears those two and leaves Plain, which starts the next group. The last control
// has no text and shows bitmap 400 from kBitmaps instead.
constexpr QelvaneDialogItem kItems[] = {
    {L"Static", L"&Name:", 0, 101, kVisible | SS_LEFT, 0, 4, 4, 40, 8},
    {L"Edit", L"first", 0, 10, kVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 48, 4, 60,
     12},
    {L"Button", L"One", 0, 20, kVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 4, 20, 40,
     10},
    {L"Button", L"Two", 0, 21, kVisible | BS_AUTORADIOBUTTON, 0, 4, 32, 40, 10},
    {L"Button", L"Three", 0, 22, kVisible | BS_AUTORADIOBUTTON, 0, 4, 44, 40, 10},
    {L"Button", L"Plain", 0, 23, kVisible | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 50, 20, 40,
     10},
    {L"Button", L"Check", 0, 30, kVisible | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 50, 32, 40,
     10},
    {L"Button", L"Hidden", 0, 31, BS_PUSHBUTTON | WS_TABSTOP, 0, 50, 44, 40, 12},
    {L"Button", L"Disabled", 0, 32, kVisible | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0, 96, 20,
     40, 12},
    {L"Button", L"OK", 0, IDOK, kVisible | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 60, 70, 40,
     14},
    {L"Button", L"Cancel", 0, IDCANCEL, kVisible | BS_PUSHBUTTON | WS_TABSTOP, 0, 104, 70, 40, 14},
    {L"Static", nullptr, 400, 40, kVisible | SS_BITMAP, 0, 4, 60, 20, 20},
};

// DS_SETFONT makes the named 8 point font the measure for all places and sizes here, which are
// dialog units and not pixels. Another font or size changes the pixel values that the window tree
// test expects.
constexpr QelvaneDialogTemplate kDialogs[] = {
    {100, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 10, 10,
     160, 90, L"Settings", nullptr, L"MS Shell Dlg", 8, FW_NORMAL, 0, kItems, std::size(kItems)},
};

constexpr QelvaneMenuItem kTreeMenu[] = {
    {MF_STRING, 300, L"&Zoom", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING | MF_GRAYED, 301, L"&Other", nullptr, 0},
};

constexpr QelvaneMenuItem kMenuBar[] = {
    {MF_POPUP, 0, L"Tree", kTreeMenu, std::size(kTreeMenu)},
};

constexpr QelvaneMenu kMenus[] = {{200, kMenuBar, std::size(kMenuBar)}};

// Eight entries for the 4 by 2 image in kBitmaps. The image gets a bare pointer, so width times
// height has to match this count.
constexpr COLORREF kBitmapPixels[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0),
                                      RGB(1, 2, 3),   RGB(4, 5, 6),   RGB(7, 8, 9),   RGB(9, 9, 9)};
// Filled at compile time. The 256 entries are 16 times 16, and the icon and the cursor share them.
constexpr std::array<COLORREF, 256> kIconPixels = []
{
    std::array<COLORREF, 256> pixels{};
    pixels.fill(RGB(0, 128, 255));
    return pixels;
}();

constexpr QelvaneImage kBitmaps[] = {{400, 4, 2, kBitmapPixels, {0, 0}}};
constexpr QelvaneImage kIcons[] = {{500, 16, 16, kIconPixels.data(), {0, 0}}};
constexpr QelvaneImage kCursors[] = {{600, 16, 16, kIconPixels.data(), {3, 4}}};

constexpr QelvaneString kStrings[] = {{1, L"test"}};
} // namespace

extern "C" TEST_RESOURCES_API const QelvaneResourceTable* QelvaneResources()
{
    // Static, because the caller keeps a pointer after the call returns. The table and the arrays
    // it points to live in this library, so they last only while it is loaded.
    static const QelvaneResourceTableEx table{
        {sizeof(QelvaneResourceTableEx), kStrings, std::size(kStrings)},
        kDialogs,
        std::size(kDialogs),
        kMenus,
        std::size(kMenus),
        kIcons,
        std::size(kIcons),
        kBitmaps,
        std::size(kBitmaps),
        kCursors,
        std::size(kCursors)};
    return &table.base;
}
