// The icons, bitmaps and cursors of the language module, drawn here pixel by pixel:
// the tree's failed (6012) and passed (6004) marks, the outdated-results sign (228)
// and the link cursor (7136).
#include "Resources.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace velmorra
{
namespace
{
constexpr int kSide = 16;
using Square = std::array<COLORREF, kSide * kSide>;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Around the shapes of icons and cursors: the white of the tree they sit in.
constexpr COLORREF kClear = kWhite;

constexpr bool inDisc(int x, int y)
{
    const int dx = 2 * x + 1 - kSide;
    const int dy = 2 * y + 1 - kSide;
    return dx * dx + dy * dy <= (kSide - 2) * (kSide - 2);
}

// A red disc with a white cross.
constexpr Square kFailed = []
{
    Square pixels{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const bool cross = x >= 4 && x <= 11 && (x == y || x == kSide - 1 - y);
            pixels[y * kSide + x] = !inDisc(x, y) ? kClear : cross ? kWhite : RGB(204, 0, 0);
        }
    return pixels;
}();

// A green disc with a white tick.
constexpr Square kPassed = []
{
    Square pixels{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const bool tick =
                (x >= 4 && x <= 6 && y == x + 4) || (x >= 7 && x <= 11 && y == 17 - x);
            pixels[y * kSide + x] = !inDisc(x, y) ? kClear : tick ? kWhite : RGB(0, 153, 51);
        }
    return pixels;
}();

// A yellow triangle with a black exclamation mark on the pane's background.
constexpr Square kOutdated = []
{
    Square pixels{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const int half = (y + 1) / 2;
            const bool inside = y >= 1 && y <= 14 && x >= 8 - half && x <= 7 + half;
            const bool mark = (x == 7 || x == 8) && ((y >= 5 && y <= 10) || y == 12 || y == 13);
            pixels[y * kSide + x] = !inside ? RGB(225, 228, 235) : mark ? kBlack : RGB(255, 204, 0);
        }
    return pixels;
}();

// An upward arrow outlined in black; its hot spot is the tip.
constexpr Square kPointer = []
{
    Square pixels{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const bool head = y <= 6 && x >= 7 - y && x <= 8 + y;
            const bool stem = y > 6 && x >= 6 && x <= 9;
            const bool edge =
                head ? (x == 7 - y || x == 8 + y || y == 6) : stem && (x == 6 || x == 9 || y == 15);
            pixels[y * kSide + x] = !(head || stem) ? kClear : edge ? kBlack : kWhite;
        }
    return pixels;
}();

constexpr QelvaneImage kIcons[] = {
    {6004, kSide, kSide, kPassed.data(), {0, 0}},
    {6012, kSide, kSide, kFailed.data(), {0, 0}},
};
constexpr QelvaneImage kBitmaps[] = {{228, kSide, kSide, kOutdated.data(), {0, 0}}};
constexpr QelvaneImage kCursors[] = {{7136, kSide, kSide, kPointer.data(), {7, 0}}};

template <typename Entry, std::size_t count>
constexpr bool isStrictlyAscending(const Entry (&table)[count])
{
    return std::adjacent_find(std::begin(table), std::end(table),
                              [](const Entry& a, const Entry& b)
                              { return a.id >= b.id; }) == std::end(table);
}
static_assert(isStrictlyAscending(kIcons) && isStrictlyAscending(kBitmaps) &&
                  isStrictlyAscending(kCursors),
              "resource ids must be sorted and unique");
} // namespace

std::span<const QelvaneImage> icons()
{
    return kIcons;
}

std::span<const QelvaneImage> bitmaps()
{
    return kBitmaps;
}

std::span<const QelvaneImage> cursors()
{
    return kCursors;
}
} // namespace velmorra
