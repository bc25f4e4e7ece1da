#include <CountedEntity.h>
#include <FeatureFaces.h>

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace
{
std::vector<CComPtr<IFace>> Take(std::span<CountedFace> faces)
{
    std::vector<CComPtr<IFace>> taken;
    for (CountedFace& face : faces)
        taken.emplace_back(&face);
    return taken;
}

std::vector<IFace*> Listed(const FeatureFaces& faces)
{
    return {faces.begin(), faces.end()};
}
} // namespace

// One face is held in place and more in a block: both must keep one reference per face
// for as long as they hold it, list the faces in order, and hand them on when moved.
TEST(FeatureFaces, HoldOneReferencePerFaceAndHandItOnWhenMoved)
{
    for (const std::size_t count : {0U, 1U, 2U, 3U})
    {
        SCOPED_TRACE(count);
        std::array<CountedFace, 3> faces;
        const std::span<CountedFace> used(faces.data(), count);
        std::vector<IFace*> expected;
        for (CountedFace& face : used)
            expected.push_back(&face);
        {
            FeatureFaces held(Take(used));
            EXPECT_EQ(held.size(), count);
            EXPECT_EQ(Listed(held), expected);
            for (const CountedFace& face : used)
                EXPECT_EQ(face.refs, 2U);

            FeatureFaces moved(std::move(held));
            EXPECT_EQ(held.size(), 0U);
            EXPECT_TRUE(Listed(held).empty());
            EXPECT_EQ(Listed(moved), expected);

            CountedFace other;
            FeatureFaces assigned(Take(std::span<CountedFace>(&other, 1)));
            assigned = std::move(moved);
            EXPECT_EQ(other.refs, 1U);
            EXPECT_EQ(Listed(assigned), expected);
            for (const CountedFace& face : used)
                EXPECT_EQ(face.refs, 2U);
        }
        for (const CountedFace& face : used)
            EXPECT_EQ(face.refs, 1U);
    }
}

// Places filled one by one, in any order, list their faces by place; a reader that stops
// midway (an unknown face) leaves the last places empty, and only the faces given are
// released.
TEST(FeatureFaces, PlacesGivenOneByOneKeepTheirFacesAndEmptyPlacesStayNull)
{
    for (const std::uint32_t count : {1U, 2U, 3U})
    {
        SCOPED_TRACE(count);
        std::array<CountedFace, 3> faces;
        {
            FeatureFaces held(count);
            for (std::uint32_t i = count - 1; i > 0; --i)
                held.put(i, CComPtr<IFace>(&faces[i]));
            std::vector<IFace*> expected = {nullptr};
            for (std::uint32_t i = 1; i < count; ++i)
                expected.push_back(&faces[i]);
            EXPECT_EQ(Listed(held), expected);

            held.put(0, CComPtr<IFace>(&faces[0]));
            expected.front() = &faces[0];
            EXPECT_EQ(Listed(held), expected);
            for (std::uint32_t i = 0; i < count; ++i)
                EXPECT_EQ(faces[i].refs, 2U);
        }
        for (const CountedFace& face : faces)
            EXPECT_EQ(face.refs, 1U);
    }
}
