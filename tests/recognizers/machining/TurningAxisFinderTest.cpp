#include <TurningAxisFinder.h>

#include <vortell/VortellApplication.h>

#include <atlbase.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace
{
const std::filesystem::path Fixtures = FIXTURES_DIR;

struct Expected
{
    const char* file;
    bool found;
    FRVector direction;
    FRPosition position;
};

void PrintTo(const Expected& expected, std::ostream* out)
{
    *out << expected.file;
}

// Opens a fixture in the stand-in host and runs the finder over its first body.
class TurningAxisFinderOnParts : public testing::TestWithParam<Expected>
{
protected:
    void SetUp() override { ASSERT_EQ(CreateVortellApplication(&host), S_OK); }

    CComPtr<IBody> OpenFirstBody(const char* file)
    {
        CComPtr<IModelDoc2> document;
        const std::wstring path = (Fixtures / file).wstring();
        EXPECT_EQ(host->OpenPart(path.c_str(), &document), S_OK) << vortell::GetLastOpenError();
        CComQIPtr<IVoPartDoc> part(document);
        CComPtr<IBody> body;
        if (part)
            part->GetBody(0, &body);
        return body;
    }

    CComPtr<IVortell> host;
};

TEST_P(TurningAxisFinderOnParts, FindsTheAxis)
{
    const Expected& expected = GetParam();
    CComPtr<IBody> host = OpenFirstBody(expected.file);
    ASSERT_NE(host, nullptr);
    MOD_BODY body(host);
    const TurningAxisFinder finder(body);

    EXPECT_EQ(finder.IsFound(), expected.found ? 1 : 0);
    const FRUnitVector direction = finder.GetDirection();
    const FRPosition position = finder.GetPosition();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(direction[i], expected.direction[i], 1e-9) << "direction " << i;
        EXPECT_NEAR(position[i], expected.position[i], 1e-9) << "position " << i;
    }
}

const double s = 1.0 / std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TurningAxisFinderOnParts,
    testing::Values(
        // Circles facing -z: the axis turns to +z with the start at the bottom.
        Expected{"stepped-shaft.json", true, {0, 0, 1}, {0, 0, 0}},
        Expected{"slanted-shaft.json", true, {s, s, s}, {0.01, 0.02, 0.03}},
        Expected{"two-sets-large-first.json", true, {1, 0, 0}, {0, 0.1, 0}},
        Expected{"two-sets-small-first.json", true, {1, 0, 0}, {0, 0.1, 0}},
        // The 7-degree arc below the shaft stays out; the 8-degree arc extends it.
        Expected{"arc-7-degrees.json", true, {0, 0, 1}, {0, 0, 0}},
        Expected{"arc-8-degrees.json", true, {0, 0, 1}, {0, 0, -0.01}},
        // Thirty two-circle holes lose to a bar of three circles two metres long whose
        // centres stray from the axis by just under the angle tolerance.
        Expected{"perforated-bar.json", true, {0, 0, 1}, {0.3, 0.3, 0}},
        // Without circles the longer surface of revolution gives the axis.
        Expected{"revolved-faces.json", true, {0, 1, 0}, {0, 0, 0}},
        Expected{"square-plate.json", false, {0, 0, 0}, {0, 0, 0}}),
    [](const testing::TestParamInfo<Expected>& info)
    {
        std::string name = std::filesystem::path(info.param.file).stem().string();
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST(TurningAxisFinder, NullBodyHasNoAxis)
{
    MOD_BODY none;
    const TurningAxisFinder finder(none);
    EXPECT_EQ(finder.IsFound(), 0);
    EXPECT_TRUE(finder.GetDirection().is_zero());
}
} // namespace
