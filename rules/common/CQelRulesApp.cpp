#include "CQelRulesApp.h"

#include <LanguageChoice.h>
#include <ModulePath.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

CQelRulesApp* g_pQelRulesApp = nullptr;

CQelRulesApp::CQelRulesApp() = default;

CQelRulesApp::~CQelRulesApp() = default;

BOOL CQelRulesApp::InitInstance()
{
    LoadLanguageModule();
    g_pQelRulesApp = this;
    return TRUE;
}

void CQelRulesApp::LoadLanguageModule()
{
    language = ChosenLanguage(language);
    modulePath = ModulePathOf(AfxGetInstanceHandle());
    languageFolder = LanguageFolderOf(modulePath, language);
    languageModulePath = LanguageModulePathOf(languageFolder);
    languageModule = AfxLoadLibrary(languageModulePath);
    AfxSetResourceHandle(languageModule);
}

namespace
{
// More places than this go through the general formatting.
constexpr int kMaxPlaces = 40;

// Digits of a number with a whole part of up to 309 digits and kMaxPlaces places.
struct FixedDigits
{
    char text[kMaxPlaces + 320];
    char* end = text;
};

// Up to this many places a number below 2^53 is printed from its exact binary value by
// integer arithmetic, which the general conversion takes several times longer for.
constexpr int kShortPlaces = 9;
constexpr std::uint64_t kPowersOfTen[kShortPlaces + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The value is mantissa * 2^exponent exactly; with exponent < 0 and at most kShortPlaces
// places, mantissa * 10^places fits in 128 bits and is divided by 2^-exponent, the remainder
// rounding half to even as the C runtime rounds. False for values this does not cover.
bool PrintFixedShort(double value, int places, FixedDigits& digits)
{
    if (places > kShortPlaces || !std::isfinite(value))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0)
    {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (exponent >= 0)
        return false;
    using Wide = unsigned __int128;
    const Wide scaled = static_cast<Wide>(mantissa) * kPowersOfTen[places];
    const int shift = -exponent;
    Wide quotient = 0;
    // Below 2^83, scaled is less than half of 2^shift for any larger shift: it rounds to 0.
    if (shift <= 100)
    {
        quotient = scaled >> shift;
        const Wide remainder = scaled - (quotient << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1) != 0))
            ++quotient;
    }
    if ((quotient >> 64) != 0)
        return false;
    const auto whole = static_cast<std::uint64_t>(quotient);
    char* out = digits.text;
    if ((bits >> 63) != 0)
        *out++ = '-';
    out = std::to_chars(out, digits.text + sizeof digits.text, whole / kPowersOfTen[places]).ptr;
    if (places > 0)
    {
        *out++ = '.';
        std::uint64_t fraction = whole % kPowersOfTen[places];
        for (int i = places - 1; i >= 0; --i)
        {
            out[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out += places;
    }
    digits.end = out;
    return true;
}

// Printed as "%.<places>lf" prints in the C locale; false when places is out of range.
bool PrintFixed(double value, int places, FixedDigits& digits)
{
    if (places < 0 || places > kMaxPlaces)
        return false;
    if (PrintFixedShort(value, places, digits))
        return true;
    const auto [end, error] = std::to_chars(digits.text, digits.text + sizeof digits.text, value,
                                            std::chars_format::fixed, places);
    if (error != std::errc())
        return false;
    digits.end = end;
    return true;
}

CString WideText(const FixedDigits& digits)
{
    const char* const begin = digits.text;
    const char* const end = digits.end;
    wchar_t wide[sizeof digits.text];
    std::copy(begin, end, wide);
    return CString(wide, static_cast<int>(end - begin));
}
} // namespace

CString CQelRulesApp::FormatNumber(double value, bool useDecimals) const
{
    FixedDigits digits;
    if (PrintFixed(value, useDecimals ? lengthDecimals : 6, digits))
    {
        // The digits are ASCII: trimmed before they are widened.
        if (std::find(digits.text, digits.end, '.') != digits.end)
        {
            while (digits.end != digits.text && digits.end[-1] == '0')
                --digits.end;
            if (digits.end != digits.text && digits.end[-1] == '.')
                --digits.end;
        }
        return WideText(digits);
    }
    CString places;
    places.Format(L"%d", lengthDecimals);
    CString text;
    text.Format(L"%." + places + L"lf", value);
    if (text.Find(L'.') >= 0)
    {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

CString CQelRulesApp::FormatAngleNumber(double value) const
{
    FixedDigits digits;
    if (PrintFixed(value, angleDecimals, digits))
        return WideText(digits);
    CString format;
    format.Format(L"%%.%dlf", angleDecimals);
    CString text;
    text.Format(format, value);
    return text;
}

CString CQelRulesApp::LoadText(UINT id) const
{
    CString text;
    if (languageModule)
        text.LoadString(languageModule, id);
    return text;
}
