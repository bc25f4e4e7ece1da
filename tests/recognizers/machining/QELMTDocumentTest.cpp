#include <QELMTDocument.h>

#include <CMfgFeature.h>
#include <FRProfileSegment.h>
#include <HostPart.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qelvane::test::HostPart;

ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

// A document over the stepped shaft part, whose five faces serve as the
// faces of features and profiles.
class QELMTDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        part = shaft.document();
        faces = shaft.faces(0);
        ASSERT_EQ(faces.size(), 5u);
        document = std::make_unique<QELMTDocument>(part);
    }

    std::unique_ptr<CMfgFeature> Feature(int type, std::vector<CComPtr<IFace>> featureFaces)
    {
        return std::make_unique<CMfgFeature>(type, std::move(featureFaces), FRVector());
    }

    HostPart shaft{"stepped-shaft.json"};
    CComPtr<IModelDoc2> part;
    std::vector<CComPtr<IFace>> faces;
    std::unique_ptr<QELMTDocument> document;
};

TEST_F(QELMTDocumentTest, KeepsFeaturesByTypeCodeInTheOrderAdded)
{
    const auto simpleA = Feature(11, {faces[0]});
    const auto simpleB = Feature(11, {faces[1]});
    const auto chain = Feature(2, {faces[2]});
    const auto turn = Feature(24, {faces[3]});
    document->addMillFeature(11, simpleA.get());
    document->addMillFeature(24, turn.get());
    document->addMillFeature(11, simpleB.get());
    document->addMillFeature(2, chain.get());
    document->addMillFeature(11, simpleA.get());

    using Features = std::vector<const CMfgFeature*>;
    EXPECT_EQ(document->getFeatures(11), (Features{simpleA.get(), simpleB.get(), simpleA.get()}));
    EXPECT_EQ(document->getFeatures(2), Features{chain.get()});
    EXPECT_TRUE(document->getFeatures(5).empty());
    EXPECT_EQ(document->getAllFeatures(),
              (Features{chain.get(), simpleA.get(), simpleB.get(), simpleA.get(), turn.get()}));
}

TEST_F(QELMTDocumentTest, FeatureFacesAreTheHostFacesInListOrder)
{
    const auto feature = Feature(14, {faces[3], faces[1], faces[4]});
    const std::vector<QELEntityId> ids = QELMTDocument::getFeatureFaces(feature.get());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], QELEntityId(faces[3].p));
    EXPECT_EQ(ids[1], QELEntityId(faces[1].p));
    EXPECT_EQ(ids[2], QELEntityId(faces[4].p));
    EXPECT_EQ(ids[0].GetEntityType(), QELEntityId::EntityFace);
    EXPECT_TRUE(QELMTDocument::getFeatureFaces(nullptr).empty());
}

FRProfileSegment Segment(FR_CURVE_TYPE type, FRPosition start, FRPosition end,
                         FRPosition middle = FRPosition())
{
    return FRProfileSegment(type, start, end, middle);
}

TEST_F(QELMTDocumentTest, ProfileFacesMatchSegmentsByTypeEndsAndArcMiddle)
{
    const FRPosition s(0.01, 0.0, 0.0);
    const FRPosition e(0.01, 0.0, 0.03);
    const FRPosition m(0.012, 0.0, 0.015);
    const FRPosition near(0.01 + 5e-7, 0.0, 0.0);
    const FRPosition farther(0.012, 2e-6, 0.015);
    const FRPosition closer(0.012, 5e-7, 0.015);
    const FR_CURVE_TYPE line = FR_CURVE_STRAIGHT;
    const FR_CURVE_TYPE arc = FR_CURVE_CIRCULAR_ARC;

    const struct
    {
        const char* what;
        FRProfileSegment stored;
        FRProfileSegment given;
        bool matches;
    } cases[] = {
        {"same line", Segment(line, s, e), Segment(line, s, e), true},
        {"reversed line", Segment(line, e, s), Segment(line, s, e), true},
        {"ends within 1e-6", Segment(line, near, e), Segment(line, s, e), true},
        {"other curve type", Segment(arc, s, e, m), Segment(line, s, e, m), false},
        {"other end", Segment(line, s, m), Segment(line, s, e), false},
        {"start on start, end elsewhere", Segment(line, s, m), Segment(line, s, s), false},
        {"line ignores its middle", Segment(line, s, e, m), Segment(line, s, e, farther), true},
        {"arc through the same middle", Segment(arc, e, s, m), Segment(arc, s, e, m), true},
        {"arc middle 2e-6 apart", Segment(arc, s, e, farther), Segment(arc, s, e, m), false},
        {"arc middle 5e-7 apart", Segment(arc, s, e, closer), Segment(arc, s, e, m), true},
    };
    for (const auto& c : cases)
    {
        QELMTDocument profiles(part);
        FRProfileSegment stored = c.stored;
        profiles.addFaceProfile(FRFACEREF(faces[1]), &stored);
        const std::vector<QELEntityId> ids = profiles.getProfileFaces(&c.given);
        ASSERT_EQ(ids.size(), c.matches ? 1u : 0u) << c.what;
        if (c.matches)
        {
            EXPECT_EQ(ids[0], QELEntityId(faces[1].p)) << c.what;
        }
    }
}

TEST_F(QELMTDocumentTest, AFaceIsListedOncePerMatchingSegment)
{
    FRProfileSegment wall = Segment(FR_CURVE_STRAIGHT, {0.02, 0, 0}, {0.02, 0, 0.03});
    FRProfileSegment other = Segment(FR_CURVE_STRAIGHT, {0, 0, 0}, {0.02, 0, 0});
    FRProfileSegment reversed = Segment(FR_CURVE_STRAIGHT, {0.02, 0, 0.03}, {0.02, 0, 0});
    document->addFaceProfile(FRFACEREF(faces[3]), &wall);
    document->addFaceProfile(FRFACEREF(faces[0]), &other);
    document->addFaceProfile(FRFACEREF(faces[1]), &wall);
    document->addFaceProfile(FRFACEREF(faces[3]), &reversed);
    document->addFaceProfile(FRFACEREF(nullptr), &wall);

    const std::vector<QELEntityId> ids = document->getProfileFaces(&wall);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), QELEntityId(faces[3].p)), 2);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), QELEntityId(faces[1].p)), 1);
    EXPECT_TRUE(document->getProfileFaces(nullptr).empty());
}

// The document keeps copies: changing or dropping the caller's segment, or the
// document it was copied from, leaves the stored profile as it was added.
TEST_F(QELMTDocumentTest, OwnsCopiesOfItsSegments)
{
    const FRPosition a(0.02, 0, 0);
    const FRPosition b(0.02, 0, 0.03);
    auto segment = std::make_unique<FRProfileSegment>(Segment(FR_CURVE_STRAIGHT, a, b));
    document->addFaceProfile(FRFACEREF(faces[2]), segment.get());
    *segment = Segment(FR_CURVE_STRAIGHT, b, b);
    segment.reset();

    const auto feature = Feature(1, {faces[0]});
    document->addMillFeature(1, feature.get());
    const QELMTDocument copy(*document);
    document.reset();

    const FRProfileSegment query = Segment(FR_CURVE_STRAIGHT, a, b);
    const std::vector<QELEntityId> ids = copy.getProfileFaces(&query);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], QELEntityId(faces[2].p));
    EXPECT_EQ(copy.getFeatures(1), std::vector<const CMfgFeature*>{feature.get()});
    EXPECT_TRUE(copy.isValid());
}

TEST_F(QELMTDocumentTest, ReleasesItsFacesAndDocumentWhenDestroyed)
{
    const ULONG faceRefs = References(faces[4]);
    const ULONG partRefs = References(part);
    {
        QELMTDocument profiles(part);
        FRProfileSegment segment;
        profiles.addFaceProfile(FRFACEREF(faces[4]), &segment);
        profiles.addFaceProfile(FRFACEREF(faces[4]), &segment);
        const QELMTDocument copy(profiles);
        EXPECT_EQ(References(faces[4]), faceRefs + 4);
        EXPECT_EQ(References(part), partRefs + 2);
    }
    EXPECT_EQ(References(faces[4]), faceRefs);
    EXPECT_EQ(References(part), partRefs);
}
// Assignment replaces what the target held: its old segments and host references are
// released, the source's are copied, and assigning a document to itself changes nothing.
TEST_F(QELMTDocumentTest, AssignmentReplacesFeaturesProfilesAndReferences)
{
    const ULONG faceRefs = References(faces[4]);
    const ULONG partRefs = References(part);
    const auto feature = Feature(14, {faces[0]});
    FRProfileSegment wall =
        Segment(FR_CURVE_STRAIGHT, FRPosition(0.02, 0, 0), FRPosition(0.02, 0, 0.03));
    {
        QELMTDocument target(part);
        target.addFaceProfile(FRFACEREF(faces[4]), &wall);
        target.addMillFeature(14, feature.get());
        document->addFaceProfile(FRFACEREF(faces[2]), &wall);

        target = *document;
        EXPECT_EQ(References(faces[4]), faceRefs);
        EXPECT_EQ(References(part), partRefs + 1);
        EXPECT_TRUE(target.getFeatures(14).empty());
        document.reset();
        const std::vector<QELEntityId> ids = target.getProfileFaces(&wall);
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(ids[0], QELEntityId(faces[2].p));

        const QELMTDocument& self = target;
        target = self;
        EXPECT_EQ(target.getProfileFaces(&wall).size(), 1u);
        EXPECT_EQ(References(part), partRefs);
    }
    EXPECT_EQ(References(faces[4]), faceRefs);
    EXPECT_EQ(References(part), partRefs - 1);
}
} // namespace
