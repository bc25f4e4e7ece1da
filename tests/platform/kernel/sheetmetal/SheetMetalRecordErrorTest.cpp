/*
 * Checks that a faulty feature record is refused with a message that gives its JSON path and the
 * reason. Each case spoils one spot of a fresh bracket, builds the part from it and runs the
 * recognition, which has to throw. The test then compares the exception with the kernel's failure
 * count and last error, and makes sure that the manager holds no features.
 */
#include <FRInitialize.h>
#include <FRKernelError.h>
#include <HostPart.h>
#include <SMFRRecogManager.h>
#include <SheetMetalParts.h>

#include <gmock/gmock.h>

#include <functional>

namespace
{
using namespace qelvane::test;
using nlohmann::json;

// These pointers address the records inside the whole part, so a case can edit them in place. The
// expected messages begin with the same paths.
const json::json_pointer kRecords("/bodies/0/recognition/sheetMetal");
const json::json_pointer kFeatures("/bodies/0/recognition/sheetMetal/features");

struct ErrorCase
{
    const char* name;
    // Changes the bracket before the HostPart is built. Editing it afterwards would be too late
    // for the run.
    std::function<void(json&)> spoil;
    const char* error;
};

void PrintTo(const ErrorCase& errorCase, std::ostream* out)
{
    *out << errorCase.name;
}

// Records 0 web, 1 h1, 3 cs1, 4 cb1, 5 flange, 8 leftBend of the bracket.
const ErrorCase kErrorCases[] = {
    {"UnknownTopLevelMember", [](json& p) { p[kRecords]["holes"] = json::array(); },
     "/bodies/0/recognition/sheetMetal/holes: unknown member"},
    {"FeaturesNotAnArray", [](json& p) { p[kRecords]["features"] = 3; },
     "/bodies/0/recognition/sheetMetal/features: must be an array"},
    {"RecordNotAnObject", [](json& p) { p[kFeatures][1] = "h1"; },
     "/bodies/0/recognition/sheetMetal/features/1: must be an object or null"},
    {"TypeNotAWholeNumber", [](json& p) { p[kFeatures][8]["type"] = 4.5; },
     "/bodies/0/recognition/sheetMetal/features/8/type: must be a feature type code"},
    {"DuplicateId", [](json& p) { p[kFeatures][8]["id"] = "web"; },
     "/bodies/0/recognition/sheetMetal/features/8/id: duplicate feature id \"web\""},
    {"UnknownFace", [](json& p) { p[kFeatures][0]["top"][0] = "roof"; },
     "/bodies/0/recognition/sheetMetal/features/0/top/0: unknown face \"roof\""},
    {"UnknownEdge",
     [](json& p) {
         // The web already lists its two sides as lateral, so the new entry gets index 2, the
         // number in the expected path.
         p[kFeatures][0]["lateral"].push_back({{"edge", "e999"}});
     },
     "/bodies/0/recognition/sheetMetal/features/0/lateral/2/edge: unknown edge \"e999\""},
    {"UnknownFeature", [](json& p) { p[kFeatures][1]["supports"] = {"plate"}; },
     "/bodies/0/recognition/sheetMetal/features/1/supports/0: unknown feature \"plate\""},
    {"StartOnABend", [](json& p) { p[kFeatures][8]["start"] = "webTop"; },
     "/bodies/0/recognition/sheetMetal/features/8/start: unknown member"},
    {"HoleWithoutCylinder", [](json& p) { p[kFeatures][1]["lateral"] = {"webTop"}; },
     "/bodies/0/recognition/sheetMetal/features/1/lateral: a hole needs a cylindrical lateral "
     "face"},
    {"CountersinkWithoutCone", [](json& p) { p[kFeatures][3]["lateral"] = {"cs1.wall"}; },
     "/bodies/0/recognition/sheetMetal/features/3/lateral: a countersunk hole needs a conical "
     "lateral face"},
    {"CounterboreWithoutBore", [](json& p) { p[kFeatures][4]["lateral"] = {"cb1.wall"}; },
     "/bodies/0/recognition/sheetMetal/features/4/lateral: a counterbore hole needs a second, "
     "wider cylindrical lateral face"},
    {"BendWithoutCylinder",
     [](json& p)
     { p[kFeatures][8]["top"] = {"webTop"}, p[kFeatures][8]["bottom"] = {"webBottom"}; },
     "/bodies/0/recognition/sheetMetal/features/8: a cylindrical bend needs a cylindrical face"},
};

class SheetMetalRecordError : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(SheetMetalRecordError, NamesThePlaceAndTheFault)
{
    json bracket = BentBracket();
    GetParam().spoil(bracket);
    const HostPart part(bracket);
    FRInitialize();
    SMFRRecogManager manager(MOD_BODY(part.body(0)), MOD_FACE(part.face(0, "webTop")));
    // The count is not reset between tests, so it is read just before the run and only the
    // difference of one is checked.
    const unsigned long failures = FRGetFailureCount();
    try
    {
        manager.RecognizeFeatures(0.002);
        // Reached only if nothing was thrown. It records a failure without leaving the test, so
        // the shutdown below still happens.
        ADD_FAILURE() << "the records were taken";
    }
    catch (const FRKernelError& error)
    {
        // Only the beginning is compared, which leaves room for further text after the reason.
        EXPECT_THAT(error.what(), testing::StartsWith(GetParam().error));
    }
    // Called ahead of the last checks, which therefore also show that the failure count and the
    // last error can still be read once the kernel is shut down.
    FRUnInitialize();
    EXPECT_EQ(FRGetFailureCount(), failures + 1);
    EXPECT_THAT(FRGetLastError(), testing::StartsWith(GetParam().error));
    SMFRFeatureList features;
    manager.GetRecognizedFeatures(features);
    // Refusal covers the whole run: with a fault in record 8, the sound records before it must not
    // leave features behind either.
    EXPECT_EQ(features.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetMetalRecordError, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
