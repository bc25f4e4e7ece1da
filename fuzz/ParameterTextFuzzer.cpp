// Fuzzes what the user types into a limit's field: the leading number, the unit name behind
// it and angles in degrees, minutes and seconds, with the English language module's names.
// The input's first byte chooses the document's angle unit and decimal places, its second
// the limit and the document's length unit; the rest is the text, as UTF-8. What is read is finite
// and never negative, and a limit the field shows reads back as the same limit, up to the shown
// decimal places.
#include <ParameterText.h>
#include <ParseLeadingNumber.h>
#include <RuleLimit.h>
#include <RuleParamSet.h>

#include <CUnitConvertor.h>
#include <afxwin.h>
#include <win32/utf8.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace
{
constexpr int kMillimetres = 0;
constexpr int kDegrees = 0;
constexpr int kSextants = 3;
// The length unit codes that have a name; 5 (feet and inches) has none.
constexpr int kNamedLengthUnits[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
constexpr int kNamedLengthUnitCount = sizeof kNamedLengthUnits / sizeof kNamedLengthUnits[0];

[[noreturn]] void Fail(const std::string& what, const CString& text)
{
    std::fprintf(stderr, "parameter-text fuzzer: %s\n  text: \"%s\"\n", what.c_str(),
                 win32::toUtf8(text.GetString()).c_str());
    std::abort();
}

void LoadEnglishModule()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    if (stage == nullptr)
        Fail("QELVANE_STAGE_DIR does not name the staged build", L"");
    const std::filesystem::path path =
        std::filesystem::path(stage) / "Lang" / "english" / "velmorra.so";
    const HMODULE english =
        LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (english == nullptr)
        Fail("cannot load " + path.string(), L"");
    AfxSetResourceHandle(english);
}

double Convert(double value, int kind, int fromUnit, int toUnit)
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(value, kind, fromUnit, toUnit);
}

// Half a unit of the last shown decimal place, and a little for the binary fractions.
double Rounding(int decimals, double value)
{
    return 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::fabs(value);
}

void CheckNumber(const CString& text)
{
    const double number = ParseLeadingNumber(text);
    if (!std::isfinite(number) || number < 0.0)
        Fail("the leading number is " + std::to_string(number), text);
    CString trimmed = text;
    trimmed.Trim();
    const CString suffix = paramtext::NumberSuffix(text);
    const std::wstring_view whole(trimmed.GetString(), trimmed.GetLength());
    if (CString(suffix).Trim() != suffix || !whole.ends_with(suffix.GetString()))
        Fail("the suffix is not the trimmed end of the text", text);
    const int unit = paramtext::UnitFromSuffix(suffix);
    if (paramtext::ParseUnitSuffix(paramtext::kLengthKind, suffix) &&
        (unit < 0 || unit > 10 || unit == 5))
        Fail("a length unit name stands for no length unit", text);
}

void CheckAngle(const CString& text, int fieldUnit)
{
    double parts[3] = {};
    const int form = paramtext::ParseAngleText(text, parts, fieldUnit);
    if (form < -1 || form > 3)
        Fail("the angle form is " + std::to_string(form), text);
    for (const double part : parts)
        if (!std::isfinite(part) || part < 0.0)
            Fail("an angle part is " + std::to_string(part), text);
    if (form == -1 && (parts[0] != 0.0 || parts[1] != 0.0 || parts[2] != 0.0))
        Fail("an angle that cannot be read gives parts", text);
    if ((form == 0 || form == 3) && (parts[1] != 0.0 || parts[2] != 0.0))
        Fail("a plain angle gives minutes or seconds", text);
}

// The limit as its field shows it reads back as the limit: the number, the unit name or
// percent sign behind it, and the angle in the document's angle unit.
void CheckShownLimit(const RuleParamSet& params, int index, double value)
{
    const CString shown = params.FieldText(index, value);
    const int decimals = params.LengthDecimals();
    const double number = ParseLeadingNumber(shown);
    const CString suffix = paramtext::NumberSuffix(shown);
    switch (kRuleLimits[index].kind)
    {
    case LimitKind::ratio:
    case LimitKind::percent:
        if (suffix != (kRuleLimits[index].kind == LimitKind::ratio ? L"" : L"%"))
            Fail("a ratio or percentage shows another suffix", shown);
        if (std::fabs(number - value) > Rounding(decimals, value))
            Fail("a ratio or percentage reads back as " + std::to_string(number), shown);
        break;
    case LimitKind::length:
    {
        const int unit = params.LengthUnit();
        if (suffix != paramtext::GetLengthUnitName(unit) ||
            !paramtext::ParseUnitSuffix(paramtext::kLengthKind, suffix) ||
            paramtext::UnitFromSuffix(suffix) != unit)
            Fail("a length does not show its document unit's name", shown);
        const double back = Convert(number, paramtext::kLengthKind, unit, kMillimetres);
        const double perUnit = Convert(1.0, paramtext::kLengthKind, unit, kMillimetres);
        if (std::fabs(back - value) > Rounding(decimals, value) * perUnit + 1e-9 * value)
            Fail("a length reads back as " + std::to_string(back) + " mm", shown);
        break;
    }
    case LimitKind::angle:
    {
        const int unit = params.AngleUnit();
        double parts[3] = {};
        const int form = paramtext::ParseAngleText(shown, parts, unit);
        if (form != (unit == kSextants ? 3 : unit == 0 ? 0 : unit))
            Fail("an angle reads back in form " + std::to_string(form), shown);
        const CUnitConvertor convertor;
        double back = parts[0];
        double step = Rounding(params.AngleDecimals(), value);
        if (form == 3)
        {
            back = Convert(parts[0], paramtext::kAngleKind, kSextants, kDegrees);
            step *= Convert(1.0, paramtext::kAngleKind, kSextants, kDegrees);
        }
        else if (form == 1 || form == 2)
        {
            back = convertor.ConversionFromDegMinSec(parts[0], parts[1], parts[2]);
            step /= form == 1 ? 60.0 : 3600.0;
        }
        if (std::fabs(back - value) > step + 1e-9 * value)
            Fail("an angle reads back as " + std::to_string(back) + " degrees", shown);
        break;
    }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (LoadEnglishModule(), true);
    (void)loaded;
    const std::uint8_t units = size > 0 ? data[0] : 0;
    const std::uint8_t limit = size > 1 ? data[1] : 0;
    const std::size_t skipped = size < 2 ? size : 2;
    const CString text(
        win32::fromUtf8(std::string(reinterpret_cast<const char*>(data) + skipped, size - skipped))
            .c_str());

    const int angleUnit = units % 4;
    const int decimals = (units / 4) % 9;
    const int lengthUnit = kNamedLengthUnits[(limit / kLimitCount) % kNamedLengthUnitCount];
    CheckNumber(text);
    CheckAngle(text, angleUnit);

    // The text as the limit's field would take it, before the caller's range check.
    const int index = limit % kLimitCount;
    double value = ParseLeadingNumber(text);
    if (kRuleLimits[index].kind == LimitKind::angle)
    {
        double parts[3] = {};
        const int form = paramtext::ParseAngleText(text, parts, angleUnit);
        value = form == 3 ? Convert(parts[0], paramtext::kAngleKind, kSextants, kDegrees)
                : form == 0
                    ? parts[0]
                    : CUnitConvertor().ConversionFromDegMinSec(parts[0], parts[1], parts[2]);
    }
    if (!IsWithinLimitRange(index, value))
        return 0;
    RuleParamSet params;
    params.SetDocumentUnits(lengthUnit, decimals, angleUnit, decimals);
    CheckShownLimit(params, index, value);
    return 0;
}
