/*
 * Feeds small JSON parts with faulty machining records through recognition and checks what is
 * reported: an error text that opens with the JSON path of the offending value, and no features
 * left behind. Part wraps a machining record in a one-body document, With spoils a good record,
 * and RunFailure takes the result through HostPart, a view manager and a process, turning a thrown
 * FRKernelError into text for the table-driven tests to compare. Region recognition is called
 * directly instead, since it answers with a return value and FRGetLastError rather than an
 * exception. A last test reads a large valid part through the same view manager.
 */
#include "AllFeaturesProcess.h"

#include <CMfgMillTurnProcess.h>
#include <CMfgSimpleHole.h>
#include <CMfgViewManager.h>
#include <FRInitialize.h>
#include <FRKernelError.h>
#include <HostPart.h>
#include <PerforatedPlate.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using qelvane::test::HostPart;

namespace
{
// A part of one body with faces "a" and "b" and the given machining records.
json Part(const json& machining)
{
    // The expected texts depend on face ids and records, not on geometry, so both faces can lie in
    // one plane.
    const json plane = {{"kind", "plane"}, {"point", {0, 0, 0}}, {"normal", {0, 0, 1}}};
    json body = {{"faces", json::array({{{"id", "a"}, {"area", 1.0}, {"surface", plane}},
                                        {{"id", "b"}, {"area", 1.0}, {"surface", plane}}})},
                 {"edges", json::array()},
                 {"recognition", {{"machining", machining}}}};
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}}}, {"bodies", json::array({body})}};
}

// The record with some members changed or added.
json With(json record, const json& changes)
{
    // Members are replaced whole, not merged: changing "faces" to {"a", "zz"} drops the old array.
    // The record came by value, so the caller's shared original stays good for the next case.
    record.update(changes);
    return record;
}

// Starts the kernel before each test body and stops it afterwards. Objects local to a test or to
// RunFailure are gone by the time the destructor runs, so none of them outlives the kernel.
class RecordErrors : public testing::Test
{
protected:
    RecordErrors() { FRInitialize(); }
    ~RecordErrors() override { FRUnInitialize(); }

    // The text of the failure that running the process on the part gives; empty when none.
    std::string RunFailure(const json& machining, CMfgProcess& process)
    {
        // Declared before the manager so that it is destroyed after it: the manager is given this
        // part's document and body.
        HostPart part(Part(machining));
        CMfgViewManager manager;
        manager.RegisterModelDoc(part.document());
        manager.Initialize(part.body(0));
        try
        {
            manager.RunProcess(&process);
        }
        catch (const FRKernelError& error)
        {
            // The manager lives outside the try block, so it can still be asked for features after
            // the throw. The exception text and the kernel's last error must be the same string.
            CMfgList<CMfgObject*> features;
            manager.GetMfgView()->GetAllFeatures(features);
            EXPECT_EQ(features.GetCount(), 0) << "a failed run leaves no features";
            EXPECT_EQ(FRGetLastError(), error.what());
            return error.what();
        }
        // Reached whenever nothing was thrown, whatever RunProcess returned. Expected texts start
        // with kRoot, so an empty answer fails the comparison in the tests below.
        return {};
    }
};

// Path from the document root to the record that Part inserts; the index is 0 because Part makes a
// single body. The tables below hold only what follows it.
const std::string kRoot = "/bodies/0/recognition/machining";
} // namespace

TEST_F(RecordErrors, FailuresNameThePlaceInThePartFile)
{
    struct Case
    {
        // The value put under "machining", and the rest of the expected text after kRoot.
        json machining;
        std::string message;
    };
    // A hole record that is good as it stands, so a text about a spoilt copy must come from the
    // change made to it.
    const json hole = {{"type", 14}, {"faces", {"a"}}, {"holeDiameter", 0.01}, {"depth", 0.02}};
    // Braces decide the JSON type: a list made up only of pairs that begin with a text becomes an
    // object, any other list an array. So {{"a", 1}} under "features" is an object and gives "must
    // be an array". Indexes in the paths count from 0 and include null entries, hence members/1
    // for the record after nullptr. The wrapAngle cases sit at the edges of the range: 0.0 itself
    // is refused, and 6.3 is just above a full turn of about 6.283 radians.
    const Case cases[] = {
        {{{"features", {With(hole, {{"depth", -0.001}})}}},
         "/features/0/depth: must not be negative"},
        {{{"features", {hole, With(hole, {{"depth", "deep"}})}}},
         "/features/1/depth: must be a finite number"},
        {{{"features", {{{"type", 14}, {"holeDiameter", 0.01}}}}},
         "/features/0: missing member \"depth\""},
        {{{"features", {With(hole, {{"faces", {"a", "zz"}}})}}},
         "/features/0/faces/1: unknown face \"zz\""},
        {{{"features", {With(hole, {{"faces", {true}}})}}},
         "/features/0/faces/0: must be a face id (a non-empty string or an integer)"},
        {{{"features", {{{"type", 7}, {"radius", 0.1}}}}}, "/features/0/radius: unknown member"},
        {{{"features", {With(hole, {{"depht", 0.02}})}}}, "/features/0/depht: unknown member"},
        // Names one byte or one letter away from a known one.
        {{{"features", {With(hole, {{"dapth", 0.02}})}}}, "/features/0/dapth: unknown member"},
        {{{"features", {With(hole, {{"depths", 0.02}})}}}, "/features/0/depths: unknown member"},
        {{{"features", {With(hole, {{"cxl", true}})}}}, "/features/0/cxl: unknown member"},
        {{{"features", {With(hole, {{"radiusAtExtant1", 0.01}})}}},
         "/features/0/radiusAtExtant1: unknown member"},
        {{{"features",
           {{{"type", 1}, {"faces", {"a"}}, {"radius", 0.01}, {"depth", 0.02}, {"cfl", "yes"}}}}},
         "/features/0/cfl: must be true or false"},
        {{{"features", {With(hole, {{"faces", "a"}})}}}, "/features/0/faces: must be an array"},
        {{{"features", {{{"faces", {"a"}}, {"depth", 0.02}}}}},
         "/features/0: missing member \"type\""},
        {{{"features", {With(hole, {{"wrapAngle", 0.0}})}}},
         "/features/0/wrapAngle: must be an angle between 0 and a full turn (radians)"},
        {{{"features", {With(hole, {{"wrapAngle", 6.3}})}}},
         "/features/0/wrapAngle: must be an angle between 0 and a full turn (radians)"},
        {{{"features", {With(hole, {{"wrapAngle", "half"}})}}},
         "/features/0/wrapAngle: must be a finite number"},
        {{{"features", {{{"type", 7}, {"wrapAngle", 1.0}}}}},
         "/features/0/wrapAngle: unknown member"},
        {{{"features", {{{"type", 2}, {"members", {With(hole, {{"wrapAngle", 1.0}})}}}}}},
         "/features/0/members/0/wrapAngle: unknown member"},
        {{{"features", {{{"type", "hole"}}}}},
         "/features/0/type: must be a feature type code (a whole number from 0)"},
        {{{"features", {5}}}, "/features/0: must be a feature record (an object) or null"},
        {{{"features", {{{"type", 2}, {"members", {nullptr, {{"type", 1}, {"radius", 0.1}}}}}}}},
         "/features/0/members/1: missing member \"depth\""},
        {{{"features", {With(hole, {{"members", hole}})}}},
         "/features/0/members: must be an array"},
        {{{"features", {{{"type", 29}, {"blockFeatures", {{{"type", 21}, {"axis", {0, 1}}}}}}}}},
         "/features/0/blockFeatures/0/axis: must be an array of three numbers"},
        {{{"features", {{{"type", 29}, {"locationType", -2}}}}},
         "/features/0/locationType: must be a location type code (a whole number from 0)"},
        {{{"features", {{{"type", 21}, {"turnAxisPosition", {0, 0}}}}}},
         "/features/0/turnAxisPosition: must be an array of three numbers"},
        {{{"features", {{{"type", 7}, {"turnAxis", {0, 0, 1}}}}}},
         "/features/0/turnAxis: unknown member"},
        {{{"features", {{"a", 1}}}}, "/features: must be an array"},
        {{{"feature", json::array()}}, "/feature: unknown member"},
        {{{"millTurn", 3}}, "/millTurn: must be an object"},
    };
    for (const Case& c : cases)
    {
        // A new process for each case keeps a failed run from affecting the next one. The dumped
        // record tells which row failed.
        AllFeaturesProcess process;
        EXPECT_EQ(RunFailure(c.machining, process), kRoot + c.message) << c.machining.dump();
    }
}

TEST_F(RecordErrors, ProfileFailuresOfAMillTurnRun)
{
    // Complete but for "intermediate", which a curveType of 1 requires; the second case expects
    // exactly that complaint.
    const json arc = {{"face", "a"}, {"curveType", 1}, {"start", {0, 0, 0}}, {"end", {1, 0, 0}}};
    // Good as it stands. Used twice it makes two profiles of face "a", and the error names the
    // later one, index 1.
    const json line = {{"face", "a"}, {"curveType", 0}, {"start", {0, 0, 0}}, {"end", {1, 0, 0}}};
    const std::pair<json, std::string> cases[] = {
        {json::array({line, line}), "/millTurn/profiles/1: a second profile of the same face"},
        {json::array({arc}),
         "/millTurn/profiles/0: missing member \"intermediate\" (an arc needs a point between "
         "its ends)"},
        {json::array({With(line, {{"curveType", 2}})}),
         "/millTurn/profiles/0/curveType: must be 0 (straight) or 1 (circular arc)"},
        {json::array({With(line, {{"face", "none"}})}),
         "/millTurn/profiles/0/face: unknown face \"none\""},
    };
    for (const auto& [profiles, message] : cases)
    {
        CMfgMillTurnProcess process;
        EXPECT_EQ(RunFailure({{"millTurn", {{"profiles", profiles}}}}, process), kRoot + message);
    }
}

TEST_F(RecordErrors, BadRegionsAreReportedWithoutThrowing)
{
    // The region has an axis but no "position", which is the member the error must name.
    const json machining = {{"millTurn", {{"regions", {{{"axis", {0, 0, 1}}}}}}}};
    HostPart part(Part(machining));
    CMfgMillTurnProcess process;
    CMfgList<CMfgMillTurnRegion*> regions;
    const double up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
    // A failure gives -1 and leaves the list empty. The turned part of the turn profile tests,
    // with one region record, gets 1 from the same call, so the two results can't be confused.
    EXPECT_EQ(process.RecognizeMillTurnRegion(part.body(0), up, origin, regions), -1);
    EXPECT_EQ(regions.GetCount(), 0);
    // Searched for rather than compared whole, so text before "/recognition" or after the member
    // name may vary.
    EXPECT_NE(FRGetLastError().find("/recognition/machining/millTurn/regions/0: missing member "
                                    "\"position\""),
              std::string::npos)
        << FRGetLastError();
}

TEST_F(RecordErrors, TenThousandHolesAreAllRead)
{
    // Even, so that the two diameters occur equally often: 5000 pairs of 0.002 + 0.004 make the
    // total of 30 expected below.
    constexpr int kHoles = 10000;
    HostPart part(json::parse(qelvane::test::PerforatedPlatePart(kHoles)));
    CMfgViewManager manager;
    manager.Initialize(part.body(0));
    AllFeaturesProcess process;
    // Stops the test on failure, since the sum below means nothing without a finished run.
    ASSERT_TRUE(manager.RunProcess(&process));
    CMfgList<CMfgObject*> list;
    manager.GetMfgView()->GetAllFeatures(list);
    // The cast to a reference in the loop throws std::bad_cast for a feature that is no
    // CMfgSimpleHole, so the sum checks the type of each feature as well as its diameter.
    double total = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        total += dynamic_cast<const CMfgSimpleHole&>(*list.GetAt(i)->value).GetHoleDiameter();
    EXPECT_EQ(list.GetCount(), kHoles);
    // Diameters of 2 mm and 4 mm in turn.
    EXPECT_NEAR(total, kHoles / 2 * (0.002 + 0.004), 1e-9);
}
