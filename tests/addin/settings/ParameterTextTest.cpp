// Reading what the user types into a parameter field: the number, the unit name behind it
// and angles in degrees, minutes and seconds, with the English language module's names.
#include <ParameterText.h>

#include <EnglishModuleTest.h>
#include <ParseLeadingNumber.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace paramtext;

// Characters are cut to one byte, so the angstrom sign may look odd in a trace, but no comparison
// uses this text.
std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

class ParameterTextTest : public qelvane::test::EnglishModuleTest
{
protected:
    void SetUp() override
    {
        // Unit names come from the string resources, so the English module must be the current one
        // while a test runs and the former handle is restored afterwards.
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(s_english);
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    HINSTANCE m_previous = nullptr;
};

TEST_F(ParameterTextTest, LengthsAreReadWithEveryUnitNameAndWithout)
{
    // A unit of -1 means that the suffix is no known name. UnitFromSuffix does not tell the kinds
    // apart: "10 deg" gives 0, the same code as mm, so a caller has to ask ParseUnitSuffix for the
    // kind before it uses the code as a length.
    const struct
    {
        const wchar_t* text;
        double number;
        bool isLengthName;
        int unit;
    } cases[] = {
        {L"12.5 mm", 12.5, true, 0},
        {L"0.5mm", 0.5, true, 0},
        {L" 1 cm ", 1, true, 1},
        {L"2 m", 2, true, 2},
        {L"3 in", 3, true, 3},
        {L"3\"", 3, true, 3},
        {L"4 ft", 4, true, 4},
        {L"4 '", 4, true, 4},
        {L"5 \u00C5", 5, true, 6},
        {L"6 nm", 6, true, 7},
        {L"7 um", 7, true, 8},
        {L"8 mil", 8, true, 9},
        {L"9 uin", 9, true, 10},
        {L".5", 0.5, false, -1},
        {L"5.", 5, false, -1},
        {L"1.2.3 mm", 1.2, true, 0},
        // Another letter case is no unit name, and an angle name is none for a length.
        {L"10 MM", 10, false, -1},
        {L"10 deg", 10, false, 0},
        {L"10 furlong", 10, false, -1},
        // Decimal commas, signs and garbage give no number; the caller refuses it.
        {L"1,5 mm", 0, false, -1},
        {L"-3 mm", 0, false, -1},
        {L"mm", 0, true, 0},
        {L"abc", 0, false, -1},
        {L"", 0, false, -1},
        {L"   ", 0, false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text));
        // Text without a readable number gives 0, the same as a typed zero. "1.2.3 mm" stops at
        // the second point and gives 1.2, yet its suffix is still found to be mm.
        EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.number);
        const CString suffix = NumberSuffix(c.text);
        EXPECT_EQ(ParseUnitSuffix(kLengthKind, suffix), c.isLengthName);
        EXPECT_EQ(UnitFromSuffix(suffix), c.unit);
    }
}

TEST_F(ParameterTextTest, AngleUnitNamesAreNoLengthsAndShareTheCodeRange)
{
    EXPECT_TRUE(ParseUnitSuffix(kAngleKind, L"deg min sec"));
    // The single quote is the name of feet among lengths; as minutes it is understood by
    // ParseAngleText and not as an angle unit name.
    EXPECT_FALSE(ParseUnitSuffix(kAngleKind, L"'"));
    EXPECT_FALSE(ParseUnitSuffix(kLengthKind, L"sextant"));
    // Code 3 is the sextant among angles and the inch among lengths, so a code means nothing
    // without its kind.
    EXPECT_EQ(UnitFromSuffix(L"sextant"), 3);
    EXPECT_EQ(UnitFromSuffix(L"in"), 3);
    EXPECT_EQ(UnitFromSuffix(L"deg min"), 1);
}

TEST_F(ParameterTextTest, AnglesAreReadInDegreesMinutesAndSeconds)
{
    // The form tells how to take the parts: 0 for degrees, 1 with minutes, 2 with seconds as well,
    // 3 for sextants and -1 for unreadable text. The field's unit matters when no angle name is
    // given: "12" is 12 sextants in a field of unit 3, but 12 degrees in one of unit 0 or 1.
    const struct
    {
        const wchar_t* text;
        int fieldUnit;
        int form;
        double parts[3];
    } cases[] = {
        {L"12.5 deg", 0, 0, {12.5, 0, 0}},
        {L"12.5deg", 2, 0, {12.5, 0, 0}},
        {L"10deg 30' 15\"", 0, 2, {10, 30, 15}},
        {L" 10 deg 30 min 15 sec ", 0, 2, {10, 30, 15}},
        {L"10deg 30'", 0, 1, {10, 30, 0}},
        {L"1.00deg59.99'", 1, 1, {1, 59.99, 0}},
        {L"1.00deg15.00'27.00\"", 2, 2, {1, 15, 27}},
        // Degrees whose minutes cannot be read are degrees alone.
        {L"10deg x'", 0, 0, {10, 0, 0}},
        {L"10deg 30' x\"", 0, 1, {10, 30, 0}},
        // ' is minutes and " seconds, also without degrees before them.
        {L"30'", 0, 1, {0, 30, 0}},
        {L"15\"", 0, 2, {0, 0, 15}},
        {L"30' 15\"", 1, 2, {0, 30, 15}},
        // A bare number is in the field's own unit.
        {L"12", 0, 0, {12, 0, 0}},
        {L"12", 1, 0, {12, 0, 0}},
        {L"12", 3, 3, {12, 0, 0}},
        {L"2 sextant", 0, 3, {2, 0, 0}},
        {L"12 mm", 0, 0, {12, 0, 0}},
        // Nothing that can be read.
        {L"", 0, -1, {0, 0, 0}},
        {L"abc", 0, -1, {0, 0, 0}},
        {L"x deg", 0, -1, {0, 0, 0}},
        {L"x'", 0, -1, {0, 0, 0}},
        {L"1,5 deg", 0, -1, {0, 0, 0}},
        {L"-10 deg 30'", 0, -1, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text) + " in unit " + std::to_string(c.fieldUnit));
        // The parts start at zero and are expected to be zero still when the text cannot be read.
        double parts[3] = {};
        EXPECT_EQ(ParseAngleText(c.text, parts, c.fieldUnit), c.form);
        // The parts are returned as typed, without carrying or adding up; 59.99 minutes stay in
        // the second part.
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(parts[i], c.parts[i]) << "part " << i;
    }
}

TEST_F(ParameterTextTest, UnitCodesHaveTheirNames)
{
    // Code 5 lies inside the range but has no name and counts as not metric, while the codes
    // outside it, 11 and -1, count as metric.
    const struct
    {
        int unit;
        const wchar_t* name;
        bool metric;
    } cases[] = {
        {0, L"mm", true},    {1, L"cm", true},    {2, L"m", true},      {3, L"in", false},
        {4, L"ft", false},   {5, nullptr, false}, {6, L"\u00C5", true}, {7, L"nm", true},
        {8, L"um", true},    {9, L"mil", false},  {10, L"uin", false},  {11, nullptr, true},
        {-1, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unit);
        UINT id = 0;
        // The starting text tells an untouched string from an emptied one: LoadLengthUnitName
        // leaves its argument alone for an unnamed code, whereas GetLengthUnitName returns an
        // empty string.
        CString name = L"kept";
        EXPECT_EQ(LengthUnitStringId(c.unit, id), c.name != nullptr);
        EXPECT_EQ(LoadLengthUnitName(c.unit, name), c.name != nullptr);
        EXPECT_EQ(name, c.name != nullptr ? CString(c.name) : CString(L"kept"));
        EXPECT_EQ(GetLengthUnitName(c.unit), c.name != nullptr ? CString(c.name) : CString());
        EXPECT_EQ(IsMetricUnit(c.unit), c.metric);
        if (c.name == nullptr)
        {
            EXPECT_EQ(id, 0u);
        }
    }
    UINT angle = 0;
    AngleUnitStringId(3, angle);
    EXPECT_EQ(angle, 61570u);
    // Code 4, one past the sextant, ends with the sextant's string id as well.
    AngleUnitStringId(4, angle);
    EXPECT_EQ(angle, 61570u);
}
} // namespace
