// The check run inside this process: what a cancel leaves behind, kernel failures met on
// every run, and a recognizer library that cannot recognise.
#include "HostProgram.h"

#include <CheckCommandRunner.h>
#include <CheckRun.h>
#include <MouldedParts.h>
#include <SheetMetalParts.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>
#include <vortell/HostDiagnostics.h>
#include <vortell/VortellApplication.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace qelvane::hostcheck::test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// For runs that must go to their end; a query that returns true asks the run to stop.
const CancelQuery kNeverCancel = [] { return false; };

// Calls the check directly, so cancel queries, exceptions and live host objects can be observed,
// which a child process would hide.
class CheckRunTest : public ::testing::Test
{
protected:
    // The tables are there for every test, so no message about missing ones mixes with the
    // expected errors.
    void SetUp() override { CopyExampleSizeTables(m_root.dataFolder()); }

    // The process is looked up as the program knows it. The result is dereferenced unchecked,
    // which requires "milled" to remain a known name.
    static CheckCommand Milled(const std::string& partFile)
    {
        return {partFile, *FindCheckProcess("milled"), false};
    }

    qelvane::test::TempPlatformRoot m_root;
    qelvane::test::TempFolder m_parts;
};

// The recognizer's document holds the part, so a run that skipped Terminate would leave
// host objects alive.
TEST_F(CheckRunTest, ACancelAtAnyPointEndsWithoutReportAndReleasesThePart)
{
    const CheckCommand command = Milled(
        (std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" / "machined-block.json").string());
    // The first run is not cancelled and only counts the queries. That number sets the range of
    // the loop below, which therefore relies on the run asking equally often each time.
    int queries = 0;
    std::ostringstream out, err;
    ASSERT_EQ(RunCheckCommand(command, out, err, [&] { return ++queries, false; }), ExitChecked)
        << err.str();
    ASSERT_THAT(out.str(), HasSubstr(" ran, "));
    // Without a query the loop below would have no rounds and the test would pass without checking
    // anything.
    ASSERT_GT(queries, 0) << "the run never asked whether to cancel";

    // Cancels once at each query: with 3 queries the runs stop at the first, the second and the
    // third.
    for (int cancelAt = 1; cancelAt <= queries; ++cancelAt)
    {
        // Taken anew before each run, so the comparison concerns only what this run leaves behind.
        const LONG live = VortellLiveObjectCount();
        int asked = 0;
        std::ostringstream cancelledOut, cancelledErr;
        // The answer stays true from the chosen query on, so a run that asks again while it winds
        // down is not told to continue.
        EXPECT_EQ(RunCheckCommand(command, cancelledOut, cancelledErr,
                                  [&] { return ++asked >= cancelAt; }),
                  ExitCancelled)
            << "cancelled at query " << cancelAt << " of " << queries;
        EXPECT_THAT(cancelledOut.str(), Not(HasSubstr(" examined"))) << cancelAt;
        EXPECT_THAT(cancelledErr.str(), HasSubstr("the check was cancelled")) << cancelAt;
        EXPECT_EQ(VortellLiveObjectCount(), live) << "host objects left after query " << cancelAt;
    }
}

// The hole record lacks its depth. Both runs share one process and whatever the loaded libraries
// keep between runs, so the second shows that the failure is neither swallowed nor reported
// without its file.
TEST_F(CheckRunTest, TheSameRecordFailureIsReportedOnEveryRunWithTheFile)
{
    const std::string part = m_parts
                                 .write("part.json", R"({
      "units": {"length": "mm", "angle": "degrees"},
      "bodies": [{"edges": [], "faces": [{"id": "f0", "area": 0.001,
          "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]}}],
        "recognition": {"machining": {"features": [
          {"type": 14, "faces": ["f0"], "holeDiameter": 0.01}]}}}]})")
                                 .string();
    for (int run = 1; run <= 2; ++run)
    {
        std::ostringstream out, err;
        EXPECT_EQ(RunCheckCommand(Milled(part), out, err, kNeverCancel), ExitCheckFailed) << run;
        EXPECT_THAT(err.str(), HasSubstr("recognition records cannot be read: " + part +
                                         ": /bodies/0/recognition/machining/features/0: "))
            << "run " << run;
        // A failed run must not print rule results, on the second round either.
        EXPECT_THAT(out.str(), Not(HasSubstr(" examined"))) << run;
    }
}

// Opens a real part and drives CheckRun with a process put together by hand, so the path from the
// recognizer's failure to the message is tested without a sheet-metal rule library.
TEST_F(CheckRunTest, ASheetMetalRecordFailureIsReportedWithTheFileAndThePlace)
{
    // The machining rules stand in for a rule library of the sheet-metal recognizer, which
    // this test loads itself.
    const CheckProcess process{"sheet-metal", "a sheet-metal part", QEL_PART_PRISMATIC,
                               L"mirelok",    L"ombrith",           KernelFamily::SheetMetal};
    // GetModuleHandleW finds only modules that are already loaded and loads nothing, so this
    // states the precondition that the recognizer is in this process.
    ASSERT_NE(GetModuleHandleW(L"ombrith"), nullptr);
    qelvane::test::PartBuilder sheet;
    qelvane::test::BodyBuilder& plate = sheet.AddBody();
    qelvane::test::FlatPlate(plate, "", {0, 0, 0}, 0.02, 0.01, 0.002);
    // The record names the flat face "top" as the lateral face of a hole, which has to be
    // cylindrical. The JSON is well formed, so the fault shows only when the record is matched
    // with the geometry.
    plate.Recognition("sheetMetal")["features"] = {{{"type", 34}, {"lateral", {"top"}}}};
    const std::string part = m_parts.write("sheet.json", sheet.Json().dump()).string();
    CComPtr<IVortell> application;
    ASSERT_EQ(CreateVortellApplication(&application), S_OK);
    CComPtr<IModelDoc2> document;
    // Opening must succeed although the record is faulty: the failure belongs to the run and not
    // to the reading of the file.
    ASSERT_EQ(application->OpenPart(std::filesystem::path(part).wstring().c_str(), &document),
              S_OK);
    std::ostringstream err;
    // Declared after the document and the application, so it is destroyed before their pointers
    // are released.
    CheckRun run(application, process, err, false, kNeverCancel);
    try
    {
        // Expected to throw. Without an exception the next line fails the test, and an exception
        // of another type is not caught here and fails it too.
        run.run(document);
        ADD_FAILURE() << "the faulty records were taken";
    }
    catch (const CheckError& error)
    {
        EXPECT_THAT(error.what(),
                    HasSubstr("recognition records cannot be read: " + part +
                              ": /bodies/0/recognition/sheetMetal/features/0/lateral: a hole "
                              "needs a cylindrical lateral face"));
    }
}

// The same path for the moulding recognizer, with a record that refers to a face which does not
// exist.
TEST_F(CheckRunTest, AMouldingRecordFailureIsReportedWithTheFileAndThePlace)
{
    // The machining rules stand in for a rule library of the moulding recognizer, which this
    // test loads itself.
    const CheckProcess process{"moulded",          "an injection-moulded part",
                               QEL_PART_PRISMATIC, L"mirelok",
                               L"caldrune",        KernelFamily::Moulding};
    ASSERT_NE(GetModuleHandleW(L"caldrune"), nullptr);
    nlohmann::json housing = qelvane::test::MouldedHousing();
    // The housing has no face called "lid". The rest of the part is left as built, so the message
    // can only come from this entry, and it must give the index 0 within the list.
    housing["bodies"][0]["recognition"]["moulding"]["nonCriticalFaces"] = {"lid"};
    const std::string part = m_parts.write("housing.json", housing.dump()).string();
    CComPtr<IVortell> application;
    ASSERT_EQ(CreateVortellApplication(&application), S_OK);
    CComPtr<IModelDoc2> document;
    ASSERT_EQ(application->OpenPart(std::filesystem::path(part).wstring().c_str(), &document),
              S_OK);
    std::ostringstream err;
    CheckRun run(application, process, err, false, kNeverCancel);
    try
    {
        // Must end in a CheckError; returning normally is the failure.
        run.run(document);
        ADD_FAILURE() << "the faulty records were taken";
    }
    catch (const CheckError& error)
    {
        EXPECT_THAT(error.what(),
                    HasSubstr("recognition records cannot be read: " + part +
                              ": /bodies/0/recognition/moulding/nonCriticalFaces/0: unknown face "
                              "\"lid\""));
    }
}

// Only the recognizer name is replaced. The rule library is the one the other tests use, so the
// run fails at the recognizer and not earlier.
TEST_F(CheckRunTest, ARecognizerWithoutProcessCannotCheck)
{
    // A library in memory that lacks the recognizer exports.
    const CheckProcess process{"milled",   "a milled part", QEL_PART_PRISMATIC,
                               L"mirelok", L"tanvoss",      KernelFamily::Machining};
    CComPtr<IVortell> application;
    ASSERT_EQ(CreateVortellApplication(&application), S_OK);
    CComPtr<IModelDoc2> document;
    const std::wstring block =
        (std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" / "machined-block.json").wstring();
    // The part itself is valid and opens, which leaves the recognizer as the only cause of an
    // error.
    ASSERT_EQ(application->OpenPart(block.c_str(), &document), S_OK);

    std::ostringstream err;
    CheckRun run(application, process, err, false, kNeverCancel);
    try
    {
        run.run(document);
        ADD_FAILURE() << "the run went on without a process export";
    }
    catch (const CheckError& error)
    {
        // The message must name the library, since the user could not tell otherwise which one is
        // unsuitable.
        EXPECT_THAT(error.what(), HasSubstr("its recognizer tanvoss has no process export"));
    }
}
} // namespace
} // namespace qelvane::hostcheck::test
