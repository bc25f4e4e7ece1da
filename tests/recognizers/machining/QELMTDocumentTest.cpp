/*
 * Stores features and face profiles in a document, reads them back, and watches what the document
 * keeps hold of. Features go in under a type code and come back by code, while faces go in under a
 * profile segment and come back for a segment that matches it. The fixture opens one part and
 * gives every test the same five faces and a fresh document. The tests of copying, assignment and
 * destruction read COM reference counts before and after, so an extra or missing release shows as
 * a changed number.
 */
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

// Release returns the count that is left, so the pair reads the count and leaves it as it was. The
// object must not be null.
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
        m_part = m_shaft.document();
        m_faces = m_shaft.faces(0);
        // The tests index faces 0 to 4 without checking, so a part with another face count stops
        // here, before the test body runs.
        ASSERT_EQ(m_faces.size(), 5u);
        m_document = std::make_unique<QELMTDocument>(m_part);
    }

    // The test owns the feature. The document hands back the same pointer it was given, so the
    // owner must stay alive while features are read.
    std::unique_ptr<CMfgFeature> Feature(int type, std::vector<CComPtr<IFace>> featureFaces)
    {
        return std::make_unique<CMfgFeature>(type, std::move(featureFaces), FRVector());
    }

    // Declared first and so destroyed last, after the document and the interface pointers taken
    // from this part.
    HostPart m_shaft{"stepped-shaft.json"};
    CComPtr<IModelDoc2> m_part;
    std::vector<CComPtr<IFace>> m_faces;
    std::unique_ptr<QELMTDocument> m_document;
};

TEST_F(QELMTDocumentTest, KeepsFeaturesByTypeCodeInTheOrderAdded)
{
    const auto simpleA = Feature(11, {m_faces[0]});
    const auto simpleB = Feature(11, {m_faces[1]});
    const auto chain = Feature(2, {m_faces[2]});
    const auto turn = Feature(24, {m_faces[3]});
    // The codes arrive as 11, 24, 11, 2, 11. Reading them all gives 2, 11, 11, 11, 24: ascending
    // by code and, within code 11, in the order added. simpleA is added twice and is kept twice.
    m_document->addMillFeature(11, simpleA.get());
    m_document->addMillFeature(24, turn.get());
    m_document->addMillFeature(11, simpleB.get());
    m_document->addMillFeature(2, chain.get());
    m_document->addMillFeature(11, simpleA.get());

    using Features = std::vector<const CMfgFeature*>;
    EXPECT_EQ(m_document->getFeatures(11), (Features{simpleA.get(), simpleB.get(), simpleA.get()}));
    EXPECT_EQ(m_document->getFeatures(2), Features{chain.get()});
    EXPECT_TRUE(m_document->getFeatures(5).empty());
    EXPECT_EQ(m_document->getAllFeatures(),
              (Features{chain.get(), simpleA.get(), simpleB.get(), simpleA.get(), turn.get()}));
}

TEST_F(QELMTDocumentTest, FeatureFacesAreTheHostFacesInListOrder)
{
    // The faces are out of position order on purpose, so a result sorted by position would fail.
    const auto feature = Feature(14, {m_faces[3], m_faces[1], m_faces[4]});
    const std::vector<QELEntityId> ids = QELMTDocument::getFeatureFaces(feature.get());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], QELEntityId(m_faces[3].p));
    EXPECT_EQ(ids[1], QELEntityId(m_faces[1].p));
    EXPECT_EQ(ids[2], QELEntityId(m_faces[4].p));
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
    // With a tolerance of 1e-6, near lies 5e-7 from s and closer lies 5e-7 from m, so both still
    // match. farther lies 2e-6 from m and does not.
    const FRPosition near(0.01 + 5e-7, 0.0, 0.0);
    const FRPosition farther(0.012, 2e-6, 0.015);
    const FRPosition closer(0.012, 5e-7, 0.015);
    const FR_CURVE_TYPE line = FR_CURVE_STRAIGHT;
    const FR_CURVE_TYPE arc = FR_CURVE_CIRCULAR_ARC;

    // Both ends must pair up, in either direction. In "start on start, end elsewhere" the stored
    // start s equals both given ends, but the stored end m equals neither, so nothing matches.
    // Only arcs compare the middle, because two arcs can share their ends and still differ.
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
        // A new document for each case, so no profile of an earlier case can answer the query.
        QELMTDocument profiles(m_part);
        FRProfileSegment stored = c.stored;
        profiles.addFaceProfile(FRFACEREF(m_faces[1]), &stored);
        const std::vector<QELEntityId> ids = profiles.getProfileFaces(&c.given);
        // Fatal, because ids[0] is read below when a match is expected.
        ASSERT_EQ(ids.size(), c.matches ? 1u : 0u) << c.what;
        if (c.matches)
        {
            EXPECT_EQ(ids[0], QELEntityId(m_faces[1].p)) << c.what;
        }
    }
}

TEST_F(QELMTDocumentTest, AFaceIsListedOncePerMatchingSegment)
{
    FRProfileSegment wall = Segment(FR_CURVE_STRAIGHT, {0.02, 0, 0}, {0.02, 0, 0.03});
    FRProfileSegment other = Segment(FR_CURVE_STRAIGHT, {0, 0, 0}, {0.02, 0, 0});
    FRProfileSegment reversed = Segment(FR_CURVE_STRAIGHT, {0.02, 0, 0.03}, {0.02, 0, 0});
    m_document->addFaceProfile(FRFACEREF(m_faces[3]), &wall);
    m_document->addFaceProfile(FRFACEREF(m_faces[0]), &other);
    m_document->addFaceProfile(FRFACEREF(m_faces[1]), &wall);
    m_document->addFaceProfile(FRFACEREF(m_faces[3]), &reversed);
    m_document->addFaceProfile(FRFACEREF(nullptr), &wall);

    const std::vector<QELEntityId> ids = m_document->getProfileFaces(&wall);
    // Face 3 counts twice, for wall and for reversed, and face 1 once. A total of three therefore
    // also shows that face 0, stored with another segment, and the null face are not listed.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), QELEntityId(m_faces[3].p)), 2);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), QELEntityId(m_faces[1].p)), 1);
    EXPECT_TRUE(m_document->getProfileFaces(nullptr).empty());
}

// The document keeps copies: changing or dropping the caller's segment, or the
// document it was copied from, leaves the stored profile as it was added.
TEST_F(QELMTDocumentTest, OwnsCopiesOfItsSegments)
{
    const FRPosition a(0.02, 0, 0);
    const FRPosition b(0.02, 0, 0.03);
    auto segment = std::make_unique<FRProfileSegment>(Segment(FR_CURVE_STRAIGHT, a, b));
    m_document->addFaceProfile(FRFACEREF(m_faces[2]), segment.get());
    *segment = Segment(FR_CURVE_STRAIGHT, b, b);
    segment.reset();

    const auto feature = Feature(1, {m_faces[0]});
    m_document->addMillFeature(1, feature.get());
    // Copied while the original still exists and read after it is gone, so segments shared between
    // the two would be dangling by then.
    const QELMTDocument copy(*m_document);
    m_document.reset();

    const FRProfileSegment query = Segment(FR_CURVE_STRAIGHT, a, b);
    const std::vector<QELEntityId> ids = copy.getProfileFaces(&query);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], QELEntityId(m_faces[2].p));
    // Unlike segments, features are not cloned: the copy returns the very pointer that was added.
    EXPECT_EQ(copy.getFeatures(1), std::vector<const CMfgFeature*>{feature.get()});
    EXPECT_TRUE(copy.isValid());
}

TEST_F(QELMTDocumentTest, ReleasesItsFacesAndDocumentWhenDestroyed)
{
    // The fixture already holds references, so the counts are compared with these starting values
    // and not with fixed numbers.
    const ULONG faceRefs = References(m_faces[4]);
    const ULONG partRefs = References(m_part);
    {
        QELMTDocument profiles(m_part);
        FRProfileSegment segment;
        profiles.addFaceProfile(FRFACEREF(m_faces[4]), &segment);
        profiles.addFaceProfile(FRFACEREF(m_faces[4]), &segment);
        const QELMTDocument copy(profiles);
        // Each stored profile holds its own reference to its face, even for the same face: two
        // profiles in each of two documents make 4. Each document holds one reference to the part,
        // which makes 2.
        EXPECT_EQ(References(m_faces[4]), faceRefs + 4);
        EXPECT_EQ(References(m_part), partRefs + 2);
    }
    EXPECT_EQ(References(m_faces[4]), faceRefs);
    EXPECT_EQ(References(m_part), partRefs);
}
// Assignment replaces what the target held: its old segments and host references are
// released, the source's are copied, and assigning a document to itself changes nothing.
TEST_F(QELMTDocumentTest, AssignmentReplacesFeaturesProfilesAndReferences)
{
    const ULONG faceRefs = References(m_faces[4]);
    // This starting value includes the reference held by m_document, which matters for the counts
    // below.
    const ULONG partRefs = References(m_part);
    const auto feature = Feature(14, {m_faces[0]});
    FRProfileSegment wall =
        Segment(FR_CURVE_STRAIGHT, FRPosition(0.02, 0, 0), FRPosition(0.02, 0, 0.03));
    {
        QELMTDocument target(m_part);
        target.addFaceProfile(FRFACEREF(m_faces[4]), &wall);
        target.addMillFeature(14, feature.get());
        // The source stores face 2 and the target face 4 under the same segment, so the query at
        // the end tells which profile survived.
        m_document->addFaceProfile(FRFACEREF(m_faces[2]), &wall);

        target = *m_document;
        EXPECT_EQ(References(m_faces[4]), faceRefs);
        // m_document is already in the starting value, so the one extra reference is the target's.
        // A target that took the new reference without releasing its old one would give 2.
        EXPECT_EQ(References(m_part), partRefs + 1);
        EXPECT_TRUE(target.getFeatures(14).empty());
        m_document.reset();
        const std::vector<QELEntityId> ids = target.getProfileFaces(&wall);
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(ids[0], QELEntityId(m_faces[2].p));

        const QELMTDocument& self = target;
        // An assignment that cleared the target before copying would lose the profile here, since
        // source and target are one object.
        target = self;
        EXPECT_EQ(target.getProfileFaces(&wall).size(), 1u);
        // m_document gave up its reference and the target holds one, so the count is back at the
        // starting value.
        EXPECT_EQ(References(m_part), partRefs);
    }
    EXPECT_EQ(References(m_faces[4]), faceRefs);
    // One below the start, because m_document was counted there and has since been destroyed.
    EXPECT_EQ(References(m_part), partRefs - 1);
}
} // namespace
