/*
 * Checks number formatting, the choice of language and the names of units in the rules application
 * object. Formatting is compared with fixed tables and with the C and C++ libraries' own
 * conversions, over awkward and random values. The unit names are read through the global
 * application pointer, so the fixture for them loads a language module and publishes its
 * application there first; tests that set this pointer must clear it before their application
 * object goes away.
 */
#include <CCommonRegSetting.h>
#include <CQelRulesApp.h>
#include <UnitNames.h>

#include <TempPlatformRoot.h>

#include <StagedLanguageModule.h>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace
{
CString ToCString(const std::filesystem::path& path)
{
    return CString(path.wstring().c_str());
}

TEST(CQelRulesApp, StartsWithTwoDecimalPlacesAndNoUnits)
{
    const CQelRulesApp app;
    EXPECT_EQ(app.lengthDecimals, 2);
    EXPECT_EQ(app.angleDecimals, 2);
    EXPECT_EQ(app.lengthUnit, 0);
    EXPECT_EQ(app.angleUnit, 0);
    EXPECT_EQ(app.languageModule, nullptr);
    EXPECT_TRUE(app.language.IsEmpty());
}

TEST(CQelRulesApp, FormatNumberTrimsTrailingZerosAndPoint)
{
    // Rounding comes before trimming: -0.004 becomes "-0.00" and then "-0", keeping its sign. With
    // no decimal places there is no point, so the zeros of 100 belong to the number and stay.
    const struct
    {
        int decimals;
        bool useDecimals;
        double value;
        const wchar_t* text;
    } cases[] = {
        {2, true, 2.75, L"2.75"},  {2, true, 3.0, L"3"},       {2, true, 2.5, L"2.5"},
        {2, true, 0.004, L"0"},    {2, true, -0.004, L"-0"},   {0, true, 100.0, L"100"},
        {0, true, 99.6, L"100"},   {0, true, 10.0, L"10"},     {3, true, 1.23456, L"1.235"},
        {2, false, 0.25, L"0.25"}, {2, false, 100.0, L"100"},  {5, true, 1e-5, L"0.00001"},
        {15, true, 0.5, L"0.5"},   {2, true, 1200.0, L"1200"},
    };
    CQelRulesApp app;
    for (const auto& c : cases)
    {
        app.lengthDecimals = c.decimals;
        EXPECT_EQ(app.FormatNumber(c.value, c.useDecimals), CString(c.text))
            << c.value << " with " << c.decimals << (c.useDecimals ? " places" : " (%lf)");
    }
}

// The digits are those of the C runtime's "%.<places>lf", rounding of binary halves,
// huge values, signs and places beyond the usual included.
TEST(CQelRulesApp, FormattedNumbersHaveThePrintfDigits)
{
    const double values[] = {0.125,    2.675,   -1.005, 1e20,    -0.0,     1e300,
                             4.9e-324, 123.456, 0.1,    -99.995, 1.0 / 3.0};
    CQelRulesApp app;
    for (int places : {0, 1, 2, 6, 17, 45})
    {
        // FormatNumber is tested through lengthDecimals and FormatAngleNumber through
        // angleDecimals, so both get the same number of places.
        app.lengthDecimals = places;
        app.angleDecimals = places;
        for (double value : values)
        {
            CString printed;
            printed.Format(L"%.*lf", places, value);
            EXPECT_EQ(app.FormatAngleNumber(value), printed) << value << " to " << places;
            // Zeros may go only when there is a point. Otherwise 1e20 at 0 places would shrink to
            // "1". The zeros go first and then the point, so "3.00" becomes "3." and then "3".
            if (printed.Find(L'.') >= 0)
            {
                printed.TrimRight(L'0');
                printed.TrimRight(L'.');
            }
            EXPECT_EQ(app.FormatNumber(value, true), printed) << value << " to " << places;
        }
    }
}

// Numbers below 2^53 with few places are printed from their exact binary value by integer
// arithmetic: across every kind of double (ties, tiny, near 2^53, subnormal, negative zero) the
// digits are those of the general conversion.
TEST(CQelRulesApp, ShortNumbersHaveTheDigitsOfTheGeneralConversion)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  -0.125,
                                  2.675,
                                  1.005,
                                  0.045,
                                  4.9e-324,
                                  1e-300,
                                  9007199254740991.0,
                                  9007199254740992.0,
                                  4503599627370495.5,
                                  1e15 + 0.5,
                                  123456789.987654321};
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(25);
    for (int i = 0; i < 4000; ++i)
    {
        // Any finite bit pattern, and decimals of a few places give or take a bit.
        const double any = std::bit_cast<double>(random());
        // Random bits can also form an infinity or a NaN, which are left out.
        if (std::isfinite(any))
            values.push_back(any);
        // Runs from -1000 to 999.999 in steps of a thousandth; a remainder of 1234567 gives
        // 234.567. The neighbouring doubles on either side are added below, as they can round
        // differently from the decimal itself.
        const double decimal = static_cast<double>(random() % 2000000) / 1000.0 - 1000.0;
        values.push_back(decimal);
        values.push_back(std::nextafter(decimal, 1e300));
        values.push_back(std::nextafter(decimal, -1e300));
        // Exact halves at some place: the rounding ties.
        values.push_back(static_cast<double>(random() % 100000) / 1024.0);
    }
    CQelRulesApp app;
    for (int places = 0; places <= 10; ++places)
    {
        app.angleDecimals = places;
        for (const double value : values)
        {
            // Room for the largest double: 309 digits before the point, a sign, the point and ten
            // places make 321 characters.
            char expected[400];
            // to_chars writes no terminating null, so the text is built below from the length
            // between its start and end.
            const auto [end, error] = std::to_chars(expected, expected + sizeof expected, value,
                                                    std::chars_format::fixed, places);
            ASSERT_EQ(error, std::errc());
            ASSERT_EQ(app.FormatAngleNumber(value),
                      CString(expected, static_cast<int>(end - expected)))
                << std::hexfloat << value << " to " << places;
        }
    }
}

TEST(CQelRulesApp, FormatAngleNumberKeepsItsZeros)
{
    CQelRulesApp app;
    EXPECT_EQ(app.FormatAngleNumber(1.0), CString(L"1.00"));
    app.angleDecimals = 1;
    EXPECT_EQ(app.FormatAngleNumber(45.26), CString(L"45.3"));
    app.angleDecimals = 0;
    EXPECT_EQ(app.FormatAngleNumber(90.0), CString(L"90"));
}

// The language comes from "CurrentLanguage", compared case-sensitively; the
// language folder lies beside the folder of the module.
TEST(CQelRulesApp, ChoosesTheLanguageFolderFromTheSettings)
{
    // A null stored value leaves the setting unwritten, which is a different case from an empty
    // one, though both give english. So does an unknown name, and "German" fails on its capital
    // letter alone.
    const struct
    {
        const wchar_t* stored;
        const wchar_t* language;
    } cases[] = {
        {nullptr, L"english"},    {L"", L"english"},
        {L"German", L"english"},  {L"german", L"german"},
        {L"klingon", L"english"}, {L"chinese-simplified", L"chinese-simplified"},
    };
    for (const auto& c : cases)
    {
        const qelvane::test::TempPlatformRoot root;
        if (c.stored)
        {
            CCommonRegSetting settings;
            settings.SetStringValue(L"CurrentLanguage", c.stored);
            ASSERT_TRUE(settings.Save());
        }
        CQelRulesApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(g_pQelRulesApp, &app);
        // InitInstance has published this object, which dies at the end of the round, so the
        // global pointer must not keep it.
        g_pQelRulesApp = nullptr;

        // The module here is the running test program itself. Going up twice from its path drops
        // the file name and its folder: /a/bin/tests leads to /a/Lang/german.
        const std::filesystem::path module = std::filesystem::read_symlink("/proc/self/exe");
        const std::filesystem::path folder =
            module.parent_path().parent_path() / "Lang" / c.language;
        EXPECT_EQ(app.language, CString(c.language));
        EXPECT_EQ(app.modulePath, ToCString(module));
        EXPECT_EQ(app.languageFolder, ToCString(folder));
        EXPECT_EQ(app.languageModulePath, ToCString(folder / "velmorra.so"));
        EXPECT_EQ(app.languageModule, nullptr) << "no language module beside the tests";
        EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    }
}

// Gives the unit name functions an application with a loaded English module. They take no
// application as an argument, so it is published through the global pointer for the length of each
// test.
class UnitNames : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app.languageModule = LoadLibraryW(qelvane::test::StagedEnglishModule().wstring().c_str());
        ASSERT_NE(m_app.languageModule, nullptr);
        g_pQelRulesApp = &m_app;
    }
    void TearDown() override
    {
        g_pQelRulesApp = nullptr;
        // TearDown also runs when the assertion in SetUp has failed, and then there is no module
        // to free.
        if (m_app.languageModule)
            FreeLibrary(m_app.languageModule);
    }

    CQelRulesApp m_app;
};

TEST_F(UnitNames, LengthCodesHaveNamesButFeetAndInches)
{
    // Code 5 is left out on purpose of the table and tested below with the unknown codes, as it
    // has no name.
    const struct
    {
        LONG unit;
        const wchar_t* name;
    } cases[] = {
        {0, L"mm"},     {1, L"cm"}, {2, L"m"},  {3, L"in"},  {4, L"ft"},
        {6, L"\u00C5"}, {7, L"nm"}, {8, L"um"}, {9, L"mil"}, {10, L"uin"},
    };
    for (const auto& c : cases)
    {
        CString name = L"before";
        EXPECT_TRUE(GetLengthUnitName(c.unit, name)) << c.unit;
        EXPECT_EQ(name, CString(c.name)) << c.unit;
        EXPECT_EQ(GetUnitLabel(c.unit), CString(c.name)) << c.unit;
    }
    for (LONG unit : {5, 11, -1})
    {
        // The preset text shows that a failed lookup leaves the caller's string alone, while
        // GetUnitLabel returns an empty one for the same code.
        CString name = L"before";
        EXPECT_FALSE(GetLengthUnitName(unit, name)) << unit;
        EXPECT_EQ(name, CString(L"before")) << unit;
        EXPECT_TRUE(GetUnitLabel(unit).IsEmpty()) << unit;
    }
}

TEST_F(UnitNames, AngleCodesHaveNames)
{
    const struct
    {
        LONG unit;
        const wchar_t* name;
    } cases[] = {
        {0, L"deg"}, {1, L"deg min"}, {2, L"deg min sec"}, {3, L"sextant"}, {4, L"before"},
    };
    for (const auto& c : cases)
    {
        CString name = L"before";
        GetAngleUnitName(c.unit, name);
        EXPECT_EQ(name, CString(c.name)) << c.unit;
    }
}

TEST(IsMetricUnit, OnlyInchBasedCodesAreNotMetric)
{
    // Codes without a known unit, such as 42 and -1, count as metric. Code 5 below does not,
    // although it has no name either.
    for (LONG unit : {0, 1, 2, 6, 7, 8, 11, 42, -1})
        EXPECT_TRUE(IsMetricUnit(unit)) << unit;
    for (LONG unit : {3, 4, 5, 9, 10})
        EXPECT_FALSE(IsMetricUnit(unit)) << unit;
}
} // namespace
