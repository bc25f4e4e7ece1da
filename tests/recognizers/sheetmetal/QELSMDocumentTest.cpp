/*
 * Checks what QELSMDocument keeps of features recognised directly through SMFRRecogManager. The
 * fixture recognises two identical bodies of one part; feature lists go in through SetParams and
 * come back by type, while the thickness comes back by body. The face getters are static and need
 * only a feature. Results are compared by pointer, so the part and the lists must outlive the
 * checks.
 */
#include <QELSMDocument.h>

#include <FRInitialize.h>
#include <HostPart.h>
#include <SMFRRecogManager.h>

#include "SheetMetalTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace sheetmetal_test;
using nlohmann::json;

// The features that a manager recognised on a body, and a document of the part.
class RecognisedBody
{
public:
    RecognisedBody(const HostPart& part, int bodyIndex)
        : manager(MOD_BODY(part.body(bodyIndex)), MOD_FACE(part.face(bodyIndex, "webTop")))
    {
        // Recognition runs between these two calls, but the filled list is still read after
        // FRUnInitialize.
        FRInitialize();
        manager.RecognizeFeatures(0.002);
        manager.GetRecognizedFeatures(features);
        FRUnInitialize();
    }

    const SMFRFeature* at(int index) const { return features.GetAt(index); }

    SMFRRecogManager manager;
    SMFRFeatureList features;
};

class QELSMDocumentTest : public testing::Test
{
protected:
    QELSMDocumentTest()
        : m_part(WithSecondBody(BentBracket())), m_first(m_part, 0), m_second(m_part, 1)
    {
        CComPtr<IModelDoc2> doc = m_part.document();
        m_document = std::make_unique<QELSMDocument>(doc);
    }

    // The order matters: m_part must exist before bodies are recognised from it, and m_document,
    // declared last, is destroyed before the features it was given.
    HostPart m_part;
    RecognisedBody m_first, m_second;
    std::unique_ptr<QELSMDocument> m_document;
};

// Both bodies have holes at 1, 2 and 6. The second call repeats the first body's list with another
// face and 0.003, yet the total is 3 + 3 = 6, not 9, and the thickness stays 0.002.
TEST_F(QELSMDocumentTest, StoresEachFeatureOnceAndTheFirstThicknessOfEachBody)
{
    m_document->SetParams(m_first.features, 0.002, m_part.face(0, "webTop"));
    m_document->SetParams(m_first.features, 0.003, m_part.face(0, "webBottom"));
    m_document->SetParams(m_second.features, 0.004, m_part.face(1, "webTop"));

    std::vector<const SMFRFeature*> holes;
    EXPECT_EQ(m_document->GetFeatures(SMFR_HOLE, holes), 6);
    EXPECT_EQ(holes,
              (std::vector<const SMFRFeature*>{m_first.at(1), m_first.at(2), m_first.at(6),
                                               m_second.at(1), m_second.at(2), m_second.at(6)}));
    EXPECT_EQ(m_document->GetSheetMetalThickness(MOD_BODY(m_part.body(0))), 0.002);
    EXPECT_EQ(m_document->GetSheetMetalThickness(MOD_BODY(m_part.body(1))), 0.004);
}

TEST_F(QELSMDocumentTest, AskingForWhatIsNotThereGivesNothing)
{
    m_document->SetParams(m_first.features, 0.002, m_part.face(0, "webTop"));
    // The null entry is a marker: GetFeatures appends to the vector and returns just the number it
    // added, so a type without a match leaves the marker alone.
    std::vector<const SMFRFeature*> features = {nullptr};
    EXPECT_EQ(m_document->GetFeatures(SMFR_ROLL_HEM, features), 0);
    EXPECT_EQ(features, (std::vector<const SMFRFeature*>{nullptr}));
    // Exactly of the type asked for: a countersunk hole is no plain hole, nor the reverse.
    EXPECT_EQ(m_document->GetFeatures(SMFR_COUNTERSUNK_HOLE, features), 1);
    EXPECT_EQ(features.back(), m_first.at(3));
    EXPECT_EQ(m_document->GetSheetMetalThickness(MOD_BODY(m_part.body(1))), 0.0);
    // Without a base face the thickness is kept for no body.
    m_document->SetParams(m_second.features, 0.004, nullptr);
    EXPECT_EQ(m_document->GetSheetMetalThickness(MOD_BODY(m_part.body(1))), 0.0);
}

TEST_F(QELSMDocumentTest, FeatureFacesGoTopBottomLateralAndSkipOtherEntities)
{
    json bracket = BentBracket();
    bracket["bodies"][0]["recognition"]["sheetMetal"]["features"][8]["lateral"] = {{{"edge", "e1"}},
                                                                                   "sideB"};
    const HostPart edged(bracket);
    const RecognisedBody recognised(edged, 0);
    const SMFRFeature* bend = recognised.at(8);

    std::vector<IFace*> faces;
    QELSMDocument::GetFeatureFaces(bend, faces);
    EXPECT_EQ(faces, (std::vector<IFace*>{edged.face(0, "leftBendOuter"),
                                          edged.face(0, "leftBendInner"), edged.face(0, "sideB")}));
    EXPECT_EQ(QELSMDocument::GetLateralFeatureFaces(bend),
              (std::vector<QELEntityId>{QELEntityId(edged.face(0, "sideB"))}));
    EXPECT_EQ(QELSMDocument::GetTopFeatureFaces(bend),
              (std::vector<QELEntityId>{QELEntityId(edged.face(0, "leftBendOuter"))}));
    // A null feature is accepted: one form returns an empty list, the other leaves the vector as
    // it was, still with the bend's three faces.
    EXPECT_TRUE(QELSMDocument::GetBottomFeatureFaces(nullptr).empty());
    QELSMDocument::GetTopFeatureFaces(nullptr, faces);
    EXPECT_EQ(faces.size(), 3u);
}

TEST_F(QELSMDocumentTest, ACopySharesTheFeaturesAndKeepsTheThicknesses)
{
    m_document->SetParams(m_first.features, 0.002, m_part.face(0, "webTop"));
    // Taken between the two SetParams calls, the copy must not see the second: two walls, not
    // four, and 0.0 for the second body. Its first wall is the same pointer as in m_first, so
    // features are not cloned.
    const QELSMDocument copy(*m_document);
    m_document->SetParams(m_second.features, 0.004, m_part.face(1, "webTop"));

    std::vector<const SMFRFeature*> walls;
    EXPECT_EQ(copy.GetFeatures(SMFR_WALL, walls), 2);
    EXPECT_EQ(walls.front(), m_first.at(0));
    EXPECT_EQ(copy.GetSheetMetalThickness(MOD_BODY(m_part.body(0))), 0.002);
    EXPECT_EQ(copy.GetSheetMetalThickness(MOD_BODY(m_part.body(1))), 0.0);
    EXPECT_TRUE(copy.isValid());
}
} // namespace
