// The program run end to end on part files, through the registered add-in and its pane: the
// result tree of the hole depth-to-diameter rule, how bad input and unavailable processes
// end, Ctrl+C during the run, and the example parts' output.
#include "HostProgram.h"

#include <PerforatedPlate.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace qelvane::hostcheck::test
{
namespace
{
using nlohmann::json;
using ::testing::HasSubstr;

// String id of the rule's title in the English language module. The tests look the title up with
// LanguageText instead of spelling it out, so a reworded title does not break them.
constexpr unsigned kHoleRatioRuleName = 61461;
// A feature in these tests may name only "f0" to "f3". A fifth face name needs a higher count
// here.
constexpr int kFaceCount = 4;

// A body of loop-less cylinder faces "f0" to "f3" (host ids 2 to 5) that the machining
// records name.
json Part(const std::vector<json>& features, int lengthDecimals = 2)
{
    // Lengths in the part are in metres although the units member says "mm": the radius 0.005 is 5
    // mm.
    json faces = json::array();
    // The axes stand 0.1 m apart at x = 0, 0.1, 0.2 and 0.3, so cylinders of radius 0.005 m never
    // touch. The order of the faces fixes the host ids: "f1" is the second face and becomes face
    // 3.
    for (int i = 0; i < kFaceCount; ++i)
        faces.push_back({{"id", "f" + std::to_string(i)},
                         {"area", 0.001},
                         {"surface",
                          {{"kind", "cylinder"},
                           {"point", {0.1 * i, 0, 0}},
                           {"axis", {0, 0, 1}},
                           {"radius", 0.005}}}});
    // The nested braces rely on the JSON library's rule that a list made up of string-keyed pairs
    // becomes an object and other lists become arrays. The extra pair of braces after "bodies" is
    // what makes it an array holding one body, so keep the nesting when adding members.
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}, {"lengthDecimals", lengthDecimals}}},
            {"bodies",
             {{{"edges", json::array()},
               {"faces", faces},
               {"recognition", {{"machining", {{"features", features}}}}}}}}};
}

// Diameter and depth are in metres and the rule compares depth / diameter with 2.75: a diameter of
// 0.010 and a depth of 0.030 give 3, which fails.
json SimpleHole(const char* face, double diameter, double depth)
{
    return {{"type", 14}, {"faces", {face}}, {"holeDiameter", diameter}, {"depth", depth}};
}

// A chain member carries a radius, not a diameter, so its ratio is depth / (2 * radius): 0.020 /
// (2 * 0.002) = 5.
json ChainMember(const char* face, double radius, double depth, bool cfl = false)
{
    return {{"type", 1}, {"faces", {face}}, {"radius", radius}, {"depth", depth}, {"cfl", cfl}};
}

// Base of the suites in this file. Check starts the program as a child process, and the size
// tables are written only by the tests that call for them, since some tests depend on their
// absence.
class CheckProgramTest : public ::testing::Test
{
protected:
    // Standard sizes up to 20 mm, so the largest drill is 0.02 m.
    void WriteSizeTables() const
    {
        // The 25 mm row ends in 0 where the others end in 1, and it does not raise the largest
        // drill: a 0.025 m hole is left out while a 0.020 m one is examined. The stream is a
        // temporary, so the file is flushed and closed at the end of the statement, before the
        // program starts.
        std::ofstream(m_root.dataFolder() / "Metric.txt")
            << "5.000000-1\n10.000000-1\n20.000000-1\n25.000000-0\n";
        // The largest inch size, 0.5 in or 12.7 mm, stays below 20 mm, so the metric table alone
        // decides the largest drill.
        std::ofstream(m_root.dataFolder() / "Inch.txt") << "0.250000-1\n0.500000-1\n";
    }

    // Puts the command and the part file before the options. The captured output files go into the
    // platform root, not beside the parts, and the program keeps the working directory of the
    // test.
    ProgramOutput Check(const std::filesystem::path& part,
                        const std::vector<std::string>& options = {}) const
    {
        std::vector<std::string> arguments{"check", part.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunHostProgram(arguments, m_root.path());
    }

    // Each test gets a fixture object of its own, so tables, registry files and captured output do
    // not carry over from one test to the next.
    qelvane::test::TempPlatformRoot m_root;
    qelvane::test::TempFolder m_parts;
};

// One part with a single expected result for the depth-to-diameter rule. The exit code is not
// listed because it follows from the failed count.
struct HoleRatioCase
{
    const char* name;
    std::vector<json> features;
    int lengthDecimals;
    int failed;
    // Counts only the holes the rule judged, so a hole that is left out lowers this number instead
    // of counting as passed.
    int examined;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct, so it has to stay in the namespace of the type.
void PrintTo(const HoleRatioCase& c, std::ostream* out)
{
    *out << c.name;
}

class HoleRatioTest : public CheckProgramTest, public ::testing::WithParamInterface<HoleRatioCase>
{
};

// Runs one case through the program and compares the rule's counts and the numbering of its
// findings with the expected values.
TEST_P(HoleRatioTest, PrintsTheRuleFindings)
{
    const HoleRatioCase& c = GetParam();
    WriteSizeTables();
    const ProgramOutput output =
        Check(m_parts.write("part.json", Part(c.features, c.lengthDecimals).dump()));

    // One finding is enough for exit code 3, and a check without findings ends with 0. The test
    // stops here on a mismatch because the output may then hold no report to parse.
    ASSERT_EQ(output.exitCode, c.failed > 0 ? 3 : 0) << output.err;
    // Empty error output also shows that the size tables were found, since missing ones are
    // reported there.
    EXPECT_EQ(output.err, "");
    const auto report = ParseReport(output.out);
    const auto rule = report.find(LanguageText(kHoleRatioRuleName));
    // Has to be fatal: the lines below dereference the iterator.
    ASSERT_NE(rule, report.end()) << output.out;
    EXPECT_EQ(rule->second.failed, c.failed) << output.out;
    EXPECT_EQ(rule->second.examined, c.examined) << output.out;
    // The size is asserted before the loop indexes the findings. It also ties the printed findings
    // to the count in the rule's line.
    ASSERT_EQ(rule->second.findings.size(), static_cast<std::size_t>(c.failed)) << output.out;
    for (int i = 0; i < c.failed; ++i)
        EXPECT_THAT(rule->second.findings[static_cast<std::size_t>(i)],
                    ::testing::StartsWith("Instance [" + std::to_string(i + 1) + "]"));
}

// The limit is a ratio of 2.75 and a hole exactly on it passes: 0.0275 / 0.010 = 2.75. The
// counterbore hole passes with or without its bore depth, at 0.020 / 0.010 = 2 or 0.025 / 0.010 =
// 2.5. The 0.020 m hole equals the largest drill, is still examined and fails at 0.1 / 0.020 = 5.
// In the chain only "f2" counts and fails at 5; "f0" would also reach 5, so its absence from the
// counts shows that it was left out.
const HoleRatioCase kHoleRatioCases[] = {
    {"SimpleHoleTooDeep", {SimpleHole("f0", 0.010, 0.030)}, 2, 1, 1},
    {"SimpleHoleAtTheLimit", {SimpleHole("f0", 0.010, 0.0275)}, 2, 0, 1},
    {"CounterboreHoleWithinTheLimit",
     {{{"type", 11},
       {"faces", {"f0", "f1"}},
       {"holeDiameter", 0.010},
       {"boreDiameter", 0.016},
       {"depth", 0.020},
       {"boreDepth", 0.005}}},
     2,
     0,
     1},
    {"HoleWiderThanTheLargestDrillIsLeftOut",
     {SimpleHole("f0", 0.025, 0.1), SimpleHole("f1", 0.020, 0.1)},
     2,
     1,
     1},
    {"ChainMembersThatAreCflOrOfZeroRadiusAreLeftOut",
     {{{"type", 2},
       {"faces", {"f0", "f1", "f2"}},
       {"members",
        {ChainMember("f0", 0.003, 0.030, true), ChainMember("f1", 0.0, 0.010),
         ChainMember("f2", 0.002, 0.020)}}}},
     2,
     1,
     1},
};

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(PartFiles, HoleRatioTest, ::testing::ValuesIn(kHoleRatioCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tree as the pane shows it: the failed rules' group first with each finding under its
// rule, chosen in turn so that the pane describes it and selects its faces (host ids), then
// the passed rules; a rule that examined nothing shows its name alone.
TEST_F(CheckProgramTest, PrintsTheTreeOfThePaneWithGroupsRulesAndFindings)
{
    // With the tables in place the 0.01 m hole lies within the drill range and is examined.
    WriteSizeTables();
    // The hole has a ratio of 0.05 / 0.01 = 5 and names two faces that are not neighbours, "f1"
    // and "f3", which must come back as face 3 and face 5.
    const ProgramOutput output = Check(m_parts.write(
        "part.json",
        Part({{{"type", 14}, {"faces", {"f1", "f3"}}, {"holeDiameter", 0.01}, {"depth", 0.05}}})
            .dump()));

    ASSERT_EQ(output.exitCode, 3) << output.err;
    const auto report = ParseReport(output.out);
    // ParseReport files the unindented group lines under the empty key, in the order in which they
    // were printed.
    ASSERT_EQ(report.at("").findings.size(), 2u) << output.out;
    EXPECT_EQ(report.at("").findings[0], "Failed rules [1/11]");
    EXPECT_EQ(report.at("").findings[1], "Passed rules [10/11]");
    // The parsed map loses the order of the lines, so the raw text is needed to show that the rule
    // stands directly below its group.
    EXPECT_THAT(output.out, HasSubstr("Failed rules [1/11]\n  " + LanguageText(kHoleRatioRuleName) +
                                      " [Failed 1/1]\n"));
    const auto& findings = report.at(LanguageText(kHoleRatioRuleName)).findings;
    ASSERT_EQ(findings.size(), 1u) << output.out;
    // The pattern has to match the whole finding: the ratio 5, then the limit 2.75, then the
    // selected faces. The wording in between is left open.
    EXPECT_THAT(findings[0],
                ::testing::MatchesRegex("Instance \\[1\\]: .* 5 .* 2\\.75 \\[face 3, face 5\\]"));
    // The empty key for the groups is the twelfth entry. Two rules with the same title would share
    // one entry and make this count fall short.
    EXPECT_EQ(report.size(), 12u) << "eleven rules and the groups";
}

// A hole exactly on the limit, 0.0275 / 0.010 = 2.75, leaves no rule failed. The group of failed
// rules is still printed with a count of 0, and nothing stands between the two group lines.
TEST_F(CheckProgramTest, APartWithoutFindingsEndsWithZero)
{
    WriteSizeTables();
    const ProgramOutput output =
        Check(m_parts.write("part.json", Part({SimpleHole("f0", 0.010, 0.0275)}).dump()));
    EXPECT_EQ(output.exitCode, 0) << output.err;
    EXPECT_THAT(output.out, HasSubstr("Failed rules [0/11]\nPassed rules [11/11]\n"));
}

// WriteSizeTables is left out on purpose. The message names the missing table, yet the hole with a
// ratio of 3 is still examined and fails, so the exit code remains 3 and not an error code.
TEST_F(CheckProgramTest, MissingSizeTablesAreReportedAndTheCheckStillRuns)
{
    const ProgramOutput output =
        Check(m_parts.write("part.json", Part({SimpleHole("f0", 0.010, 0.030)}).dump()));

    EXPECT_EQ(output.exitCode, 3) << output.err;
    EXPECT_THAT(output.err, HasSubstr("message box"));
    EXPECT_THAT(output.err, HasSubstr("Metric.txt"));
    EXPECT_EQ(ParseReport(output.out).at(LanguageText(kHoleRatioRuleName)).failed, 1) << output.out;
}

// One run that must end without a result tree.
struct FailureCase
{
    const char* name;
    const char* partText; // null: the file does not exist
    // Appended after the part file on the command line.
    std::vector<std::string> options;
    // In these cases 2 stands for a command line that cannot be used and 1 for a part, host or
    // check that fails after that.
    int exitCode;
    // Each text must occur somewhere in the error output; their order and whatever stands between
    // them are not checked.
    std::vector<std::string> errorParts;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckFailureTest : public CheckProgramTest, public ::testing::WithParamInterface<FailureCase>
{
};

// No size tables are written here, so the error output may hold more than the expected message.
// That is why only parts of it are compared.
TEST_P(CheckFailureTest, EndsWithAClearMessage)
{
    const FailureCase& c = GetParam();
    // The file name missing.json is never written, so the path leads into an existing folder but
    // to no file.
    const auto part =
        c.partText ? m_parts.write("part.json", c.partText) : m_parts.path() / "missing.json";

    const ProgramOutput output = Check(part, c.options);

    EXPECT_EQ(output.exitCode, c.exitCode) << output.out << output.err;
    for (const std::string& expected : c.errorParts)
        EXPECT_THAT(output.err, HasSubstr(expected));
    // Both group lines contain "rules [", so this one text rules out any part of the tree.
    EXPECT_THAT(output.out, ::testing::Not(HasSubstr("rules [")));
    // Word boundaries keep words such as "information" from matching. The check matters for
    // extreme input: a depth of 1e308 is a valid double, but multiplied by 1000 it becomes
    // infinite.
    EXPECT_THAT(output.err, ::testing::Not(::testing::ContainsRegex("\\b(inf|nan)\\b")));
}

// The smallest part the reader accepts: one body with no edges, faces or recognition records.
// Cases that use it therefore fail because of their options or the chosen process, not because of
// the file.
const char* const kValidPart = R"({"units": {"length": "mm", "angle": "degrees"},
  "bodies": [{"edges": [], "faces": []}]})";

// Faults in the file are named by line and column while the JSON cannot be parsed, and by the path
// of the member after that. The two large numbers take different ways: 1e400 does not fit a double
// and fails as it is parsed, while 1e308 fits and is refused by the range check. An unknown member
// is an error too, so a misspelt family name does not pass as a part without records.
const FailureCase kFailureCases[] = {
    {"MissingFile", nullptr, {}, 1, {"missing.json", "cannot open"}},
    {"SyntaxError",
     "{\"units\": {\"length\": \"mm\",\n  \"angle\" 5}}",
     {},
     1,
     {"part.json", "line 2, column"}},
    {"MissingMember",
     R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": [{"edges": []}]})",
     {},
     1,
     {"part.json", "/bodies/0", "faces"}},
    {"MalformedRecognitionRecord",
     R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": [{"edges": [], "faces": [
         {"id": "f0", "area": 0.001, "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]}}],
       "recognition": {"machining": {"features": [{"type": 14, "faces": ["f0"], "holeDiameter": 0.01}]}}}]})",
     {},
     1,
     {"recognition records", "part.json: /bodies/0/recognition/machining/features/0", "depth"}},
    {"HoleDeeperThanAnyPart",
     R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": [{"edges": [], "faces": [
         {"id": "f0", "area": 0.001, "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]}}],
       "recognition": {"machining": {"features": [
         {"type": 14, "faces": ["f0"], "holeDiameter": 0.01, "depth": 1e308}]}}}]})",
     {},
     1,
     {"part.json: /bodies/0/recognition/machining/features/0/depth", "between -1e6 and 1e6"}},
    {"MisspeltKernelFamily",
     R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": [{"edges": [], "faces": [],
       "recognition": {"machinning": {"features": []}}}]})",
     {},
     1,
     {"part.json: /bodies/0/recognition/machinning: unknown member"}},
    {"NumberOverflow",
     R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": [{"edges": [], "faces": [
         {"id": "f0", "area": 1e400, "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]}}]}]})",
     {},
     1,
     {"part.json: /bodies/0/faces/0/area: number overflow parsing '1e400'"}},
    {"NoBodies",
     R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": []})",
     {},
     1,
     {"no solid body to check", "the check showed no results"}},
    {"UnknownProcess",
     kValidPart,
     {"--process", "cast"},
     2,
     {"unknown process \"cast\"", "usage:"}},
    {"NoSheetMetalBody",
     kValidPart,
     {"--process", "sheet-metal"},
     1,
     {"No body of the part is a sheet-metal body", "the check showed no results"}},
    {"MouldedWithTwoBodies",
     R"({"units": {"length": "mm", "angle": "degrees"},
         "bodies": [{"edges": [], "faces": []}, {"edges": [], "faces": []}]})",
     {"--process", "moulded"},
     1,
     {"A moulded part must be a single solid body", "the check showed no results"}},
    {"UnknownOption", kValidPart, {"--limit", "2"}, 2, {"unknown option \"--limit\""}},
    {"ProcessWithoutName", kValidPart, {"--process"}, 2, {"--process needs a value", "usage:"}},
    {"HostTooOld", kValidPart, {"--revision", "13.4.0"}, 1, {"refused to connect", "13.4.0"}},
    {"UnknownLanguage", kValidPart, {"--language", "klingon"}, 2, {"language"}},
};

INSTANTIATE_TEST_SUITE_P(BadInput, CheckFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheet-metal and moulding kernels are loaded only by the checks that use them, and their
// failures are read only then: an example part with a record of the wrong shape is reported as
// a machining part's is.
TEST_F(CheckProgramTest, RecordsThatEveryKernelFamilyCannotReadAreReported)
{
    // Each row damages one record of an example part that is otherwise used as it is.
    const struct
    {
        const char* file;
        const char* process;
        // A JSON pointer that serves twice: it selects the value to replace and is the place the
        // message must name.
        const char* record;
    } cases[] = {
        {"sheet-metal-bracket.json", "sheet-metal",
         "/bodies/0/recognition/sheetMetal/features/1/lateral"},
        {"moulded-housing.json", "moulded", "/bodies/0/recognition/moulding/ribs"},
    };
    for (const auto& c : cases)
    {
        std::ifstream example(std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" / c.file);
        json part = json::parse(example);
        // A string takes the place of the array. This operator creates members that do not exist,
        // so if an example is rearranged the pointer has to be adapted here, or the string lands
        // in a new place.
        part[json::json_pointer(c.record)] = "x";
        const ProgramOutput output =
            Check(m_parts.write(c.file, part.dump()), {"--process", c.process});
        EXPECT_EQ(output.exitCode, 1) << c.file << output.out;
        EXPECT_THAT(output.err, HasSubstr("recognition records cannot be read"));
        EXPECT_THAT(output.err, HasSubstr(std::string(c.record) + ": must be an array"));
    }
}

// A FIFO without a writer would block the program for ever: it is refused at once.
TEST_F(CheckProgramTest, APartFileThatIsNotARegularFileIsRefused)
{
    // The FIFO is created but never opened by the test, so opening it for reading in the ordinary
    // way would wait without end. A regression would show as a hanging test, not as a failed
    // comparison.
    const auto fifo = m_parts.path() / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const ProgramOutput output = Check(fifo);
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_THAT(output.err, HasSubstr("fifo.json: is not a regular file"));
}

TEST_F(CheckProgramTest, APartPathThatIsNoUtf8IsChecked)
{
    WriteSizeTables();
    // The byte F6 can never occur in UTF-8. The literal is split because a hexadecimal escape
    // takes in every hex digit that follows, and the "e" would otherwise become part of it.
    const auto part = m_parts.write("gr\xF6\xDF"
                                    "e.json",
                                    Part({SimpleHole("f0", 0.010, 0.030)}).dump());
    const ProgramOutput output = Check(part);
    EXPECT_EQ(output.exitCode, 3) << output.err;
    // The path must come back byte for byte, not with replacement characters.
    EXPECT_THAT(output.out, HasSubstr("Checking " + part.string()));
}

// The host of the check registers the add-in in a platform root of its own: the user's
// registry, even one that cannot be read, is left as it is, and the user's size tables
// are used.
TEST_F(CheckProgramTest, TheUsersRegistryIsLeftAsItIs)
{
    WriteSizeTables();
    const auto part = m_parts.write("part.json", Part({SimpleHole("f0", 0.010, 0.030)}).dump());
    // The file is placed where the platform root keeps the user's hive, and must be in place
    // before the program starts.
    const auto hive = m_root.path() / "registry" / "HKEY_CURRENT_USER.hive";
    // Split after the first escape because "E" is a hex digit and would be read as part of it.
    const std::string text = "\x7f"
                             "ELF\x02\x01\x01 not a hive at all\n";
    std::filesystem::create_directories(hive.parent_path());
    // Binary mode and the closing of the temporary stream make the bytes on disk equal to the text
    // before the program runs.
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << text;

    const ProgramOutput output = Check(part);

    EXPECT_EQ(output.exitCode, 3) << output.err;
    EXPECT_EQ(output.err, "") << "the size tables were found";
    EXPECT_EQ(ParseReport(output.out).at(LanguageText(kHoleRatioRuleName)).failed, 1);
    std::ifstream file(hive, std::ios::binary);
    // The whole file is compared byte for byte, so a rewrite or an appended entry would be noticed
    // as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), text);
    EXPECT_FALSE(std::filesystem::exists(m_root.path() / "registry" / "HKEY_CLASSES_ROOT.hive"))
        << "nothing is registered for the user";
}

// Ctrl+C while the run works closes the progress dialog: nothing is printed but the first
// line, and the program says it was cancelled.
TEST_F(CheckProgramTest, CtrlCDuringTheRunCancelsItAndPrintsNoTree)
{
    WriteSizeTables();
    // The plate has to keep the run busy until the signal arrives. If the check finished first, it
    // would print its tree and the comparisons below would fail.
    const auto part = m_parts.write("plate.json", qelvane::test::PerforatedPlatePart(3000));
    // The empty working directory means no change of directory. The last argument is the text to
    // wait for in the output: the interrupt is sent once "Checking " has been written, so the
    // program is past its start.
    const ProgramOutput output =
        RunHostProgram({"check", part.string()}, m_root.path(), {}, "Checking ");
    // 130 is 128 + 2, the number of SIGINT. RunHostProgram gives the same value for a process
    // killed by the signal, so only the message checked below shows that the program ended by
    // itself.
    EXPECT_EQ(output.exitCode, 130) << output.out << output.err;
    EXPECT_EQ(output.out, "Checking " + part.string() + " as a milled part\n");
    EXPECT_THAT(output.err, HasSubstr("the check was cancelled"));
}

// The lines that examples/README.md shows as the output that starts with the first line.
std::string OutputInTheExamplesReadme(const std::string& firstLine)
{
    // The README shows output as blocks indented by four spaces. Copying starts at the line that
    // equals the first line with that indent and ends at the first line without it, which includes
    // an empty line. The indent is removed, so a finding with eight spaces in the README keeps the
    // four it has in the output. If the first line is not found the result is empty.
    std::ifstream readme(std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" / "README.md");
    std::string output;
    std::string line;
    bool inExample = false;
    while (std::getline(readme, line))
    {
        inExample = inExample || line == "    " + firstLine;
        if (inExample && !line.starts_with("    "))
            break;
        if (inExample)
            output += line.substr(4) + '\n';
    }
    return output;
}

// Compares the complete output with the README, so a change to a rule's text, an example or a size
// table has to be carried over to the README.
TEST_F(CheckProgramTest, TheExamplesPrintWhatTheirReadmeShows)
{
    CopyExampleSizeTables(m_root.dataFolder());
    const struct
    {
        std::vector<std::string> arguments;
        std::string firstLine;
    } examples[] = {
        {{"check", "examples/machined-block.json"},
         "Checking examples/machined-block.json as a milled part"},
        {{"check", "examples/machined-holes.json"},
         "Checking examples/machined-holes.json as a milled part"},
        {{"check", "examples/turned-shaft.json", "--process", "turned"},
         "Checking examples/turned-shaft.json as a turned part"},
        {{"check", "examples/moulded-housing.json", "--process", "moulded"},
         "Checking examples/moulded-housing.json as an injection-moulded part"},
        {{"check", "examples/sheet-metal-bracket.json", "--process", "sheet-metal"},
         "Checking examples/sheet-metal-bracket.json as a sheet-metal part"},
        {{"check", "examples/milled-frame.json"},
         "Checking examples/milled-frame.json as a milled part"},
    };
    for (const auto& example : examples)
    {
        // Names the example in failure messages, which would otherwise all point to the same
        // lines.
        SCOPED_TRACE(example.firstLine);
        const std::string expected = OutputInTheExamplesReadme(example.firstLine);
        // An empty text means that the README no longer holds this first line, which is a
        // different fault from wrong output.
        ASSERT_NE(expected, "");
        // The examples are given by relative paths, as the README shows them, so the program has
        // to run in the source folder.
        const ProgramOutput output =
            RunHostProgram(example.arguments, m_root.path(), QELVANE_SOURCE_DIR);
        // Every example has at least one finding, hence 3 for all of them.
        EXPECT_EQ(output.exitCode, 3) << output.err;
        EXPECT_EQ(output.err, "");
        EXPECT_EQ(output.out, expected);
    }
}
} // namespace
} // namespace qelvane::hostcheck::test
