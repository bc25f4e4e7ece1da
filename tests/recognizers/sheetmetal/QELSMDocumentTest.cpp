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
    QELSMDocumentTest() : part(WithSecondBody(BentBracket())), first(part, 0), second(part, 1)
    {
        CComPtr<IModelDoc2> doc = part.document();
        document = std::make_unique<QELSMDocument>(doc);
    }

    HostPart part;
    RecognisedBody first, second;
    std::unique_ptr<QELSMDocument> document;
};

TEST_F(QELSMDocumentTest, StoresEachFeatureOnceAndTheFirstThicknessOfEachBody)
{
    document->SetParams(first.features, 0.002, part.face(0, "webTop"));
    document->SetParams(first.features, 0.003, part.face(0, "webBottom"));
    document->SetParams(second.features, 0.004, part.face(1, "webTop"));

    std::vector<const SMFRFeature*> holes;
    EXPECT_EQ(document->GetFeatures(SMFR_HOLE, holes), 6);
    EXPECT_EQ(holes, (std::vector<const SMFRFeature*>{first.at(1), first.at(2), first.at(6),
                                                      second.at(1), second.at(2), second.at(6)}));
    EXPECT_EQ(document->GetSheetMetalThickness(MOD_BODY(part.body(0))), 0.002);
    EXPECT_EQ(document->GetSheetMetalThickness(MOD_BODY(part.body(1))), 0.004);
}

TEST_F(QELSMDocumentTest, AskingForWhatIsNotThereGivesNothing)
{
    document->SetParams(first.features, 0.002, part.face(0, "webTop"));
    std::vector<const SMFRFeature*> features = {nullptr};
    EXPECT_EQ(document->GetFeatures(SMFR_ROLL_HEM, features), 0);
    EXPECT_EQ(features, (std::vector<const SMFRFeature*>{nullptr}));
    // Exactly of the type asked for: a countersunk hole is no plain hole, nor the reverse.
    EXPECT_EQ(document->GetFeatures(SMFR_COUNTERSUNK_HOLE, features), 1);
    EXPECT_EQ(features.back(), first.at(3));
    EXPECT_EQ(document->GetSheetMetalThickness(MOD_BODY(part.body(1))), 0.0);
    // Without a base face the thickness is kept for no body.
    document->SetParams(second.features, 0.004, nullptr);
    EXPECT_EQ(document->GetSheetMetalThickness(MOD_BODY(part.body(1))), 0.0);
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
    EXPECT_TRUE(QELSMDocument::GetBottomFeatureFaces(nullptr).empty());
    QELSMDocument::GetTopFeatureFaces(nullptr, faces);
    EXPECT_EQ(faces.size(), 3u);
}

TEST_F(QELSMDocumentTest, ACopySharesTheFeaturesAndKeepsTheThicknesses)
{
    document->SetParams(first.features, 0.002, part.face(0, "webTop"));
    const QELSMDocument copy(*document);
    document->SetParams(second.features, 0.004, part.face(1, "webTop"));

    std::vector<const SMFRFeature*> walls;
    EXPECT_EQ(copy.GetFeatures(SMFR_WALL, walls), 2);
    EXPECT_EQ(walls.front(), first.at(0));
    EXPECT_EQ(copy.GetSheetMetalThickness(MOD_BODY(part.body(0))), 0.002);
    EXPECT_EQ(copy.GetSheetMetalThickness(MOD_BODY(part.body(1))), 0.0);
    EXPECT_TRUE(copy.isValid());
}
} // namespace
