// The library's own resources, apart from those of the language module: the type
// names of its classes, its toolbox bitmap, its About dialog and the property
// page's dialog and caption.
#include <win32/resources.h>
#include <windows.h>

#include <array>
#include <iterator>

namespace
{
// Two of the ids are used by the page's code: 2 is its type name at registration and 200 its
// caption.
constexpr QelvaneString kStrings[] = {
    {2, L"Quorelle Property Page"},
    {3, L"Quorelle Control"},
    {200, L"General"},
};

constexpr QelvaneDialogItem kAboutItems[] = {
    {L"Static", L"Quorelle Control, Version 3.0", 0, 0xFFFF, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0,
     40, 10, 119, 8},
    {L"Static", L"Copyright (C) 2026", 0, 0xFFFF, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0, 40, 25,
     119, 8},
    {L"Button", L"OK", 0, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 176, 7, 50, 14},
};

constexpr QelvaneDialogItem kPropertyPageItems[] = {
    {L"Static",
     L"TODO: Place controls to manipulate properties of Quorelle Control on this dialog.", 0,
     0xFFFF, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0, 7, 25, 229, 16},
};

// The page template is a WS_CHILD without a caption, as a property frame hosts it, and its id 200
// is the kTemplateId given to COlePropertyPage.
constexpr QelvaneDialogTemplate kDialogs[] = {
    {3, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 234, 55,
     L"About Quorelle Control", nullptr, L"MS Shell Dlg", 8, FW_NORMAL, 0, kAboutItems,
     std::size(kAboutItems)},
    {200, DS_SETFONT | WS_CHILD, 0, 0, 0, 250, 62, nullptr, nullptr, L"MS Sans Serif", 8, FW_NORMAL,
     0, kPropertyPageItems, std::size(kPropertyPageItems)},
};

constexpr int kBitmapWidth = 16;
constexpr int kBitmapHeight = 15;

// A pane with a title bar: the toolbox shows the control by it.
constexpr std::array<COLORREF, kBitmapWidth * kBitmapHeight> ToolboxPixels()
{
    std::array<COLORREF, kBitmapWidth * kBitmapHeight> pixels{};
    // Pixels are stored row by row, and a COLORREF holds blue in its highest colour byte, so
    // 0x800000 is dark blue. At x 5, y 2 the index is 2 * 16 + 5 = 37, inside the bar of rows 1 to
    // 3; from row 4 the inside is white.
    for (int y = 0; y < kBitmapHeight; ++y)
        for (int x = 0; x < kBitmapWidth; ++x)
        {
            const bool border = x == 0 || y == 0 || x == kBitmapWidth - 1 || y == kBitmapHeight - 1;
            pixels[y * kBitmapWidth + x] = border ? 0x000000 : y < 4 ? 0x800000 : 0xFFFFFF;
        }
    return pixels;
}

// Static storage keeps the pixels alive for the pointer stored in kBitmaps.
constexpr auto kToolboxPixels = ToolboxPixels();

constexpr QelvaneImage kBitmaps[] = {
    {3, kBitmapWidth, kBitmapHeight, kToolboxPixels.data(), {0, 0}}};
} // namespace

// Exported with C linkage, so it can be found in the loaded library by its plain name.
extern "C" __attribute__((visibility("default"))) const QelvaneResourceTable* QelvaneResources()
{
    // Static, because the caller gets a pointer into it. The size in the base part is that of the
    // extended table, and a null with a zero count stands for a kind of resource this library does
    // not have.
    static const QelvaneResourceTableEx resources{
        {sizeof(QelvaneResourceTableEx), kStrings, std::size(kStrings)},
        kDialogs,
        std::size(kDialogs),
        nullptr,
        0,
        nullptr,
        0,
        kBitmaps,
        std::size(kBitmaps),
        nullptr,
        0};
    return &resources.base;
}
