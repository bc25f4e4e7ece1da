/*
 * Translates between unit codes, their localised names and typed text. One table of names serves
 * the suffix lookups, while two arrays indexed by code give the string ids. ParseAngleText builds
 * on both the suffix lookup and a step-by-step reading: it finds a mark, takes the number before
 * it and cuts the text behind it, so degrees, minutes and seconds must come in that order. Names
 * are loaded afresh at each comparison, so results follow the language resources current at the
 * call.
 */
#include "ParameterText.h"
#include "LoadText.h"

#include <ParseLeadingNumber.h>

#include <algorithm>
#include <array>

namespace paramtext
{
namespace
{
constexpr UINT kDegreeName = 61569;
constexpr UINT kMinutesWord = 27;
constexpr UINT kSecondsWord = 29;
constexpr wchar_t kInchMark[] = L"\"";
constexpr wchar_t kFootMark[] = L"'";

// One accepted spelling of a unit. Several rows may share a code, as the inch name and its mark
// both do with 3, and angle and length codes overlap, so isLength is needed to tell them apart.
struct UnitName
{
    UINT id;      // 0 for the two marks
    LPCWSTR mark; // the mark's text when id is 0
    int unit;     // the code the name stands for
    bool isLength;
};

// In the order UnitFromSuffix compares them.
constexpr std::array<UnitName, 16> kUnitNames{{
    {61569, nullptr, 0, false},
    {61573, nullptr, 1, false},
    {61574, nullptr, 2, false},
    {61570, nullptr, 3, false},
    {61560, nullptr, 0, true},
    {61561, nullptr, 1, true},
    {61562, nullptr, 2, true},
    {61565, nullptr, 3, true},
    {0, kInchMark, 3, true},
    {61566, nullptr, 4, true},
    {0, kFootMark, 4, true},
    {61557, nullptr, 6, true},
    {61558, nullptr, 7, true},
    {61559, nullptr, 8, true},
    {61564, nullptr, 9, true},
    {61563, nullptr, 10, true},
}};

CString NameText(const UnitName& name)
{
    return name.id == 0 ? CString(name.mark) : LoadText(name.id);
}

bool IsNumberChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'.';
}

// Digits and decimal points only; the empty text counts.
bool IsPlainNumber(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (!IsNumberChar(text[i]))
            return false;
    }
    return true;
}

// The text from position from on.
CString Tail(const CString& text, int from)
{
    // A start beyond the end is held to the length and gives an empty text.
    return CString(text.GetString() + std::min(from, text.GetLength()));
}

int LeadingRunLength(const CString& text)
{
    int length = 0;
    while (length < text.GetLength() && IsNumberChar(text[length]))
        ++length;
    return length;
}

// The first of the mark or, without it, the word; -1 with neither. An empty word (a
// string the language module lacks) is never found.
int FindMark(const CString& text, LPCWSTR mark, const CString& word, int& markLength)
{
    // The mark wins even when the word stands earlier in the text; markLength always belongs to
    // whichever was searched last.
    int found = text.Find(mark);
    markLength = static_cast<int>(wcslen(mark));
    if (found < 0 && !word.IsEmpty())
    {
        found = text.Find(word);
        markLength = word.GetLength();
    }
    return found;
}

// Reads the number before a mark at position at; false when it is not a plain number.
bool TakeNumberBefore(CString& rest, int at, int markLength, double& number)
{
    CString before = rest.Left(at);
    before.Trim();
    // A sign or letter before the mark fails here, leaving rest and number untouched.
    if (!IsPlainNumber(before))
        return false;
    number = ParseLeadingNumber(before);
    // Cutting behind the mark keeps later searches off what was read: 12'30" leaves 30" for the
    // seconds.
    rest = Tail(rest, at + markLength);
    return true;
}
} // namespace

bool LengthUnitStringId(int unit, UINT& id)
{
    // Indexed by unit code; the 0 at position 5 marks the code without a name.
    static constexpr UINT kIds[] = {61560, 61561, 61562, 61565, 61566, 0,
                                    61557, 61558, 61559, 61564, 61563};
    if (unit < 0 || unit > 10 || kIds[unit] == 0)
        return false;
    id = kIds[unit];
    return true;
}

void AngleUnitStringId(int unit, UINT& id)
{
    static constexpr UINT kIds[] = {61569, 61573, 61574, 61570};
    if (unit >= 0 && unit <= 3)
        id = kIds[unit];
}

bool LoadLengthUnitName(int unit, CString& name)
{
    UINT id = 0;
    if (!LengthUnitStringId(unit, id))
        return false;
    name = LoadText(id);
    return true;
}

CString GetLengthUnitName(int unit)
{
    CString name;
    LoadLengthUnitName(unit, name);
    return name;
}

bool IsMetricUnit(int unit)
{
    // Every other code counts as metric, unknown ones included.
    return unit != 3 && unit != 4 && unit != 5 && unit != 9 && unit != 10;
}

CString NumberSuffix(CString text)
{
    text.Trim();
    // "12.5 mm" leaves "mm". A leading minus sign is not part of the run, so "-5 mm" comes back
    // whole.
    CString suffix = Tail(text, LeadingRunLength(text));
    suffix.Trim();
    return suffix;
}

bool ParseUnitSuffix(int kind, const CString& text)
{
    if (text.IsEmpty())
        return false;
    for (const UnitName& name : kUnitNames)
    {
        if (name.isLength == (kind == kLengthKind) && NameText(name) == text)
            return true;
    }
    return false;
}

int UnitFromSuffix(const CString& text)
{
    if (text.IsEmpty())
        return -1;
    // The first match wins, and the angle rows come first in the table.
    for (const UnitName& name : kUnitNames)
    {
        if (NameText(name) == text)
            return name.unit;
    }
    return -1;
}

int ParseAngleText(CString text, double parts[3], int fieldUnit)
{
    // The Trim further down changes text in place; this copy keeps what was typed for the search
    // by marks.
    const CString typed = text;
    const CString degreeName = LoadText(kDegreeName);
    const CString minutesWord = LoadText(kMinutesWord);
    const CString secondsWord = LoadText(kSecondsWord);

    const double plain = ParseLeadingNumber(text);
    const CString suffix = NumberSuffix(text);
    if (suffix.IsEmpty())
    {
        // An empty suffix also results from an empty text, so a bare number needs at least one
        // digit or point.
        if (LeadingRunLength(text.Trim()) == 0)
            return -1;
        parts[0] = plain;
        return fieldUnit == 3 ? 3 : 0;
    }
    // The double-quote mark stands for seconds here, not for the inch.
    const int code = UnitFromSuffix(suffix);
    // Without the mark test, 30" would return as 30 in the unit of code 3; instead it goes on to
    // the seconds search and ends as form 2.
    if ((code == 0 || code == 3) && suffix != kInchMark)
    {
        parts[0] = plain;
        return code;
    }

    CString rest = typed;
    // An empty degree name counts as no degrees typed.
    const int degreesAt = degreeName.IsEmpty() ? -1 : rest.Find(degreeName);
    const bool hasDegrees = degreesAt >= 0;
    if (hasDegrees && !TakeNumberBefore(rest, degreesAt, degreeName.GetLength(), parts[0]))
        return -1;
    // Without degrees the minutes or seconds must be read, or nothing is.
    const int failed = hasDegrees ? 0 : -1;

    int markLength = 0;
    const int minutesAt = FindMark(rest, kFootMark, minutesWord, markLength);
    bool hasMinutes = false;
    if (minutesAt >= 0)
    {
        // Unreadable minutes do not discard degrees already read: the answer is then 0, and -1
        // only when there were none.
        if (!TakeNumberBefore(rest, minutesAt, markLength, parts[1]))
            return failed;
        hasMinutes = true;
        if (CString(rest).Trim().IsEmpty())
            return 1;
    }
    else if (hasDegrees)
    {
        return 0;
    }

    const int secondsAt = FindMark(rest, kInchMark, secondsWord, markLength);
    // Minutes read so far still count when no seconds follow.
    if (secondsAt < 0)
        return hasMinutes ? 1 : -1;
    if (!TakeNumberBefore(rest, secondsAt, markLength, parts[2]))
        return hasMinutes ? 1 : -1;
    rest.Trim();
    return rest.IsEmpty() ? 2 : 1;
}
} // namespace paramtext
