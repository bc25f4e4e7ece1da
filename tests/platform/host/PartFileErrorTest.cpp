/*
 * Writes part files with one fault at a time, opens them through the host and checks that each is
 * refused with an error giving the file, the place in the file and the fault. Most cases start
 * from one valid part in memory, which a table entry spoils before it is dumped to the test's
 * folder. Faults that a JSON tree can't hold, such as a repeated member or an overflowing number,
 * are written as text. The shared helper also checks that a refusal leaves no document behind.
 */
#include "HostTest.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <win32/utf8.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace vortell::test
{
namespace
{
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A square plane face with a round hole, and a whole sphere: the smallest file
// that has every kind of member the cases below spoil.
json ValidPart()
{
    // The areas agree with the shapes: the unit square less the hole is 1 - pi * 0.1^2 =
    // 0.9685840735, and the unit sphere is 4 * pi = 12.566370614. The cases rely on the order
    // here: edges 0 to 3 are the lines and edge 4 is the circle, face 0 is the plane and face 1
    // the sphere.
    return json::parse(R"({
      "units": {"length": "mm", "angle": "degrees"},
      "bodies": [{
        "edges": [
          {"id": "e1", "curve": {"kind": "line", "start": [0, 0, 0], "end": [1, 0, 0]}},
          {"id": "e2", "curve": {"kind": "line", "start": [1, 0, 0], "end": [1, 1, 0]}},
          {"id": "e3", "curve": {"kind": "line", "start": [1, 1, 0], "end": [0, 1, 0]}},
          {"id": "e4", "curve": {"kind": "line", "start": [0, 1, 0], "end": [0, 0, 0]}},
          {"id": "c1", "curve": {"kind": "circle", "centre": [0.5, 0.5, 0], "normal": [0, 0, 1],
                                 "radius": 0.1}}
        ],
        "faces": [
          {"id": "f1", "area": 0.9685840735,
           "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]},
           "loops": [{"kind": "outer", "coedges": ["e1", "e2", "e3", "e4"]},
                     {"kind": "inner", "coedges": [{"edge": "c1", "reversed": true}]}]},
          {"id": "s", "area": 12.566370614,
           "surface": {"kind": "sphere", "centre": [0, 0, 5], "radius": 1}}
        ]
      }]
    })");
}

struct MalformedCase
{
    // Becomes part of the GoogleTest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(json&)> spoil;
    // A JSON pointer to the faulty value, or "top level" for the root. When a member is missing,
    // it points to the object that lacks it.
    const char* place;
    // Only the start of the message is compared, so it may stop short of the full text.
    const char* fault;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const MalformedCase& malformed, std::ostream* out)
{
    *out << malformed.name;
}

const json::json_pointer kFace0("/bodies/0/faces/0");
const json::json_pointer kFace1("/bodies/0/faces/1");
const json::json_pointer kEdges("/bodies/0/edges");

const MalformedCase kMalformedCases[] = {
    {"RootNotAnObject", [](json& p) { p = json::array(); }, "top level", "must be an object"},
    {"NoUnits", [](json& p) { p.erase("units"); }, "top level", "missing member \"units\""},
    {"UnknownLengthUnit", [](json& p) { p["units"]["length"] = "furlong"; }, "/units/length",
     "unknown value \"furlong\""},
    {"TooManyDecimals", [](json& p) { p["units"]["lengthDecimals"] = 9; }, "/units/lengthDecimals",
     "must be a whole number from 0 to 8"},
    {"BodiesNotAnArray", [](json& p) { p["bodies"] = json::object(); }, "/bodies",
     "must be an array"},
    {"UnknownMember", [](json& p) { p[kFace0]["colour"] = "red"; }, "/bodies/0/faces/0/colour",
     "unknown member"},
    // A member is reported unknown before a missing one, but a surface or curve is first
    // known by its kind; members of other kinds are unknown, in name order with the rest.
    {"UnknownMemberBeforeMissingOne",
     [](json& p)
     {
         // Two faults at once, to fix which of them is reported: the unknown "colour" wins over
         // the missing "id".
         p[kFace0].erase("id");
         p[kFace0]["colour"] = "red";
     },
     "/bodies/0/faces/0/colour", "unknown member"},
    {"MissingKindBeforeUnknownMember",
     [](json& p)
     {
         // Here the missing member wins, since without a kind it can't be said which members
         // belong to the surface.
         p[kFace0]["surface"].erase("kind");
         p[kFace0]["surface"]["colour"] = "red";
     },
     "/bodies/0/faces/0/surface", "missing member \"kind\""},
    {"MemberOfAnotherSurfaceKind",
     [](json& p)
     {
         // A plane has neither member; "radius" sorts before "zone", so it is the one named.
         p[kFace0]["surface"]["radius"] = 1;
         p[kFace0]["surface"]["zone"] = 1;
     },
     "/bodies/0/faces/0/surface/radius", "unknown member"},
    {"UnknownMemberBeforeAnotherSurfaceKinds",
     [](json& p)
     {
         // "colour" belongs to no kind and "radius" to the sphere, yet both count alike and
         // "colour" comes first by name.
         p[kFace0]["surface"]["radius"] = 1;
         p[kFace0]["surface"]["colour"] = "red";
     },
     "/bodies/0/faces/0/surface/colour", "unknown member"},
    {"LineWithARadius", [](json& p) { p[kEdges][0]["curve"]["radius"] = 1; },
     "/bodies/0/edges/0/curve/radius", "unknown member"},
    {"EdgesNotAnArray",
     [](json& p) {
         // A braced list of name and value pairs makes a JSON object, here {"e1": 1}, and not an
         // array.
         p["bodies"][0]["edges"] = {{"e1", 1}};
     },
     "/bodies/0/edges", "must be an array"},
    {"NoNormal", [](json& p) { p[kFace0]["surface"].erase("normal"); }, "/bodies/0/faces/0/surface",
     "missing member \"normal\""},
    {"ZeroNormal",
     [](json& p) {
         p[kFace0]["surface"]["normal"] = {0, 0, 0};
     },
     "/bodies/0/faces/0/surface/normal", "must not be a zero vector"},
    {"TextInAPoint", [](json& p) { p[kFace0]["surface"]["point"][1] = "x"; },
     "/bodies/0/faces/0/surface/point/1", "must be a finite number"},
    {"ArrayInAPoint", [](json& p) { p[kFace0]["surface"]["point"][1] = {2}; },
     "/bodies/0/faces/0/surface/point/1", "must be a finite number"},
    {"TrueInAPoint", [](json& p) { p[kFace0]["surface"]["point"][1] = true; },
     "/bodies/0/faces/0/surface/point/1", "must be a finite number"},
    {"NullAsAnArea", [](json& p) { p[kFace0]["area"] = nullptr; }, "/bodies/0/faces/0/area",
     "must be a finite number"},
    {"PointOfTwoNumbers",
     [](json& p) {
         p[kFace0]["surface"]["point"] = {0, 0};
     },
     "/bodies/0/faces/0/surface/point", "must be an array of three numbers"},
    {"UnknownSurfaceKind", [](json& p) { p[kFace0]["surface"]["kind"] = "nurbs"; },
     "/bodies/0/faces/0/surface/kind", "unknown value \"nurbs\""},
    {"ZeroRadius", [](json& p) { p[kFace1]["surface"]["radius"] = 0; },
     "/bodies/0/faces/1/surface/radius", "must be greater than 0"},
    {"FlatCone",
     [](json& p)
     {
         // The half-angle 2 is beyond pi/2, about 1.571. The part's angle unit is degrees, in
         // which 2 would be a narrow cone, so the refusal also shows that this value is taken as
         // radians.
         p[kFace1]["surface"] = {{"kind", "cone"},
                                 {"point", {0, 0, 0}},
                                 {"axis", {0, 0, 1}},
                                 {"radius", 1},
                                 {"halfAngle", 2}};
     },
     "/bodies/0/faces/1/surface/halfAngle", "must be less than pi/2"},
    {"NegativeArea", [](json& p) { p[kFace0]["area"] = -1; }, "/bodies/0/faces/0/area",
     "must not be negative"},
    {"FractionalId", [](json& p) { p[kEdges][0]["id"] = 1.5; }, "/bodies/0/edges/0/id",
     "must be a non-empty string or an integer"},
    {"DuplicateId", [](json& p) { p[kFace1]["id"] = "e1"; }, "/bodies/0/faces/1/id",
     "duplicate id \"e1\""},
    {"IntegerIdEqualToText",
     [](json& p)
     {
         // The coedge must be renamed together with its edge, or the loop would name an unknown
         // edge. The only fault left is then that the integer 7 and the text "7" count as the same
         // id.
         p[kEdges][0]["id"] = 7;
         p[kFace0]["loops"][0]["coedges"][0] = 7;
         p[kFace1]["id"] = "7";
     },
     "/bodies/0/faces/1/id", "duplicate id \"7\""},
    {"DuplicateIdAmongManyIds",
     [](json& p)
     {
         // Adds 300 edges, "e100" to "e399", so that the clash with "e250" has to be found among
         // many ids. No loop uses them, but the duplicate is expected to be reported first.
         for (int i = 100; i < 400; ++i)
             p[kEdges].push_back(
                 {{"id", "e" + std::to_string(i)},
                  {"curve", {{"kind", "line"}, {"start", {0, 0, 0}}, {"end", {0, 0, 1}}}}});
         p[kFace1]["id"] = "e250";
     },
     "/bodies/0/faces/1/id", "duplicate id \"e250\""},
    {"UnknownEdge", [](json& p) { p[kFace0]["loops"][0]["coedges"][2] = "e9"; },
     "/bodies/0/faces/0/loops/0/coedges/2", "unknown edge \"e9\""},
    {"EmptyLoop", [](json& p) { p[kFace0]["loops"][1]["coedges"] = json::array(); },
     "/bodies/0/faces/0/loops/1/coedges", "must not be empty"},
    {"OpenLoop",
     [](json& p) {
         // "e1" ends at (1, 0, 0) while "e3" starts at (1, 1, 0), so the break is at coedge 1.
         p[kFace0]["loops"][0]["coedges"] = {"e1", "e3", "e2", "e4"};
     },
     "/bodies/0/faces/0/loops/0/coedges/1", "does not start where coedge 0 ends"},
    {"ReversedNotABoolean",
     [](json& p) { p[kFace0]["loops"][1]["coedges"][0]["reversed"] = "yes"; },
     "/bodies/0/faces/0/loops/1/coedges/0/reversed", "must be true or false"},
    {"EdgeOfThreeCoedges",
     [](json& p)
     {
         // The hole in face 0 already uses "c1" once. Loop 0 here is the second use, which is
         // allowed, and loop 1 is the third, so the error points to loop 1.
         p[kFace1]["loops"] = {{{"kind", "outer"}, {"coedges", {"c1"}}},
                               {{"kind", "inner"}, {"coedges", {"c1"}}}};
     },
     "/bodies/0/faces/1/loops/1/coedges/0", "edge \"c1\" is already used by two coedges"},
    {"UnusedEdge",
     [](json& p)
     {
         // The valid part has five edges, so this one lands at index 5.
         p[kEdges].push_back(
             {{"id", "e5"},
              {"curve", {{"kind", "line"}, {"start", {0, 0, 0}}, {"end", {0, 0, 1}}}}});
     },
     "/bodies/0/edges/5", "edge \"e5\" is used by no loop of any face"},
    {"LineOfNoLength",
     [](json& p) {
         // Edge 0 starts at the origin, so this end makes the two points equal.
         p[kEdges][0]["curve"]["end"] = {0, 0, 0};
     },
     "/bodies/0/edges/0/curve/end", "must not be the start point"},
    {"ArcWithoutEnd",
     [](json& p) {
         // A circle with neither start nor end is whole; a start alone makes it an arc, which
         // needs an end too. The point lies on the circle, 0.1 from the centre, so the missing end
         // is the only fault.
         p[kEdges][4]["curve"]["start"] = {0.6, 0.5, 0};
     },
     "/bodies/0/edges/4/curve", "missing member \"end\""},
    {"ArcEndOffTheCircle",
     [](json& p)
     {
         // The start is 0.1 from the centre, as the radius asks, but the end is 0.2 away.
         p[kEdges][4]["curve"]["start"] = {0.6, 0.5, 0};
         p[kEdges][4]["curve"]["end"] = {0.5, 0.7, 0};
     },
     "/bodies/0/edges/4/curve/end", "is not on the circle"},
    {"RecognitionNotAnObject", [](json& p) { p["bodies"][0]["recognition"] = json::array(); },
     "/bodies/0/recognition", "must be an object"},
    {"MisspeltKernelFamily",
     [](json& p) {
         p["bodies"][0]["recognition"] = {{"machinning", json::object()}};
     },
     "/bodies/0/recognition/machinning", "unknown member"},
    {"DirectionBeyondTheRange",
     [](json& p) {
         // 1e200 is a finite double, but its square is not, so the length of such a vector would
         // overflow.
         p[kFace0]["surface"]["normal"] = {1e200, 0, 0};
     },
     "/bodies/0/faces/0/surface/normal/0", "must lie between -1e6 and 1e6"},
    {"LineAcrossTheWholeRange",
     [](json& p)
     {
         // Both ends are finite, yet the distance between them, 2e308, is beyond a double. The
         // start is checked first and is the place named.
         p[kEdges][0]["curve"]["start"] = {-1e308, 0, 0};
         p[kEdges][0]["curve"]["end"] = {1e308, 0, 0};
     },
     "/bodies/0/edges/0/curve/start/0", "must lie between -1e6 and 1e6"},
    {"RadiusTooSmallToDivideBy", [](json& p) { p[kFace1]["surface"]["radius"] = 1e-300; },
     "/bodies/0/faces/1/surface/radius", "must be 0 or at least 1e-100 in size"},
    {"LoopTwiceRoundACircle",
     [](json& p)
     {
         // A whole circle ends where it starts, so the second coedge joins the first correctly and
         // only the repeated use is at fault. Both coedges are objects, so the place goes down to
         // the "edge" member.
         p[kFace0]["loops"][1]["coedges"] = {{{"edge", "c1"}, {"reversed", true}},
                                             {{"edge", "c1"}, {"reversed", true}}};
     },
     "/bodies/0/faces/0/loops/1/coedges/1/edge",
     "the loop already runs along edge \"c1\" in this direction"},
    {"LoopRoundACircleAndBack",
     [](json& p) {
         // The second coedge is plain text, running forwards after the reversed one. It has no
         // "edge" member, so the place stops at the coedge itself.
         p[kFace0]["loops"][1]["coedges"] = {{{"edge", "c1"}, {"reversed", true}}, "c1"};
     },
     "/bodies/0/faces/0/loops/1/coedges/1", "the loop already runs along edge \"c1\""},
    {"FeatureWithoutType",
     [](json& p) {
         p["features"] = {{{"subFeatures", json::array()}}};
     },
     "/features/0", "missing member \"type\""},
    {"EmptySubFeatureType",
     [](json& p) {
         // The outer braces make an array of one feature, and the inner ones an array of one
         // subfeature whose type is present but empty.
         p["features"] = {{{"type", "A"}, {"subFeatures", {{{"type", ""}}}}}};
     },
     "/features/0/subFeatures/0/type", "must not be empty"},
    {"ConversionBendNotAName",
     [](json& p) {
         p["bodies"][0]["sheetMetalConversion"] = {{"bends", {"OneBend", 3}}};
     },
     "/bodies/0/sheetMetalConversion/bends/1", "must be a feature type name"},
    {"ConversionFlattensNotABoolean",
     [](json& p) {
         // The number 1 is not accepted in place of true.
         p["bodies"][0]["sheetMetalConversion"] = {{"flattens", 1}};
     },
     "/bodies/0/sheetMetalConversion/flattens", "must be true or false"},
};

class PartFileTest : public HostTest
{
protected:
    // Opens the file, expects it refused, and gives the error text.
    std::string Refused(const std::filesystem::path& file)
    {
        // Starts null, so the check below shows that a refused open hands out no document.
        CComPtr<IModelDoc2> document;
        EXPECT_EQ(m_app->OpenPart(file.wstring().c_str(), &document), VO_E_BADPARTFILE);
        EXPECT_EQ(document, nullptr);
        CComPtr<IModelDoc2> active;
        // Holds only if the test has no other document open, as is so with the fresh application
        // that SetUp creates.
        EXPECT_EQ(m_app->GetActiveDocument(&active), S_FALSE) << "nothing half-opened";
        return std::filesystem::path(GetLastOpenError()).string();
    }
};

class PartFileErrorTest : public PartFileTest, public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_F(PartFileTest, TheValidPartOpens)
{
    // The baseline for the malformed cases: if this part didn't open, their refusals would say
    // nothing about the members they spoil.
    EXPECT_TRUE(Open(m_folder.write("valid.json", ValidPart().dump())));
    EXPECT_EQ(GetLastOpenError(), L"");
}

TEST_P(PartFileErrorTest, ErrorNamesTheFileThePlaceAndTheFault)
{
    json part = ValidPart();
    // The spoiling function changes a new copy of the part, so no case sees the changes of
    // another.
    GetParam().spoil(part);
    const auto file = m_folder.write("spoilt.json", part.dump(2));
    // For NegativeArea the text starts with the file's path, then ": /bodies/0/faces/0/area: must
    // not be negative".
    EXPECT_THAT(Refused(file),
                StartsWith(file.string() + ": " + GetParam().place + ": " + GetParam().fault));
}

INSTANTIATE_TEST_SUITE_P(Malformed, PartFileErrorTest, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartFileTest, SyntaxErrorsGiveLineAndColumn)
{
    // The comma is at column 27 of the second line, and the brace that may not follow it at column
    // 28, both counted from 1.
    const auto file = m_folder.write("broken.json", "{\n  \"units\": {\"length\": \"mm\",}\n}");
    const std::string error = Refused(file);
    EXPECT_THAT(error, StartsWith(file.string() + ": line 2, column 28: "));
    EXPECT_THAT(error, HasSubstr("syntax error"));

    EXPECT_THAT(Refused(m_folder.write("empty.json", "")),
                HasSubstr("empty.json: line 1, column 1"));
}

// The valid part with `depth` arrays nested in its body's recognition records, written as
// text: a tree that deep cannot be built to be dumped.
std::string PartWithNestedArrays(std::size_t depth)
{
    // The string marks the spot to fill. With its quotes it takes eight characters in the dump,
    // which are replaced by the brackets: a depth of 3 gives [[[]]].
    json part = ValidPart();
    part["bodies"][0]["recognition"] = {{"machining", "NESTED"}};
    std::string text = part.dump();
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    return text.replace(text.find("\"NESTED\""), 8, nested);
}

struct NestingCase
{
    // The root, "bodies", the body and "recognition" take levels 1 to 4. So 60 arrays fill levels
    // 5 to 64 and open, while 61 reach level 65 and are refused.
    std::size_t arrays; // under /bodies/0/recognition/machining, the fifth level
    bool opens;
};

void PrintTo(const NestingCase& nesting, std::ostream* out)
{
    *out << nesting.arrays << " arrays";
}

class PartFileNestingTest : public PartFileTest, public ::testing::WithParamInterface<NestingCase>
{
};

TEST_P(PartFileNestingTest, NestingIsLimitedTo64Levels)
{
    const auto file = m_folder.write("nested.json", PartWithNestedArrays(GetParam().arrays));
    if (GetParam().opens)
    {
        EXPECT_TRUE(Open(file));
        return;
    }
    std::string place = "/bodies/0/recognition/machining";
    // "machining" is itself the array at level 5, so levels 6 to 65 add sixty "/0" steps and the
    // place is the first array beyond the limit. It is the same for 61 arrays and for 200000, so
    // reading must stop there and not at the innermost one.
    for (int level = 6; level <= 65; ++level)
        place += "/0";
    EXPECT_EQ(Refused(file),
              file.string() + ": " + place + ": arrays and objects are nested more than 64 deep");
}

INSTANTIATE_TEST_SUITE_P(Depths, PartFileNestingTest,
                         ::testing::Values(NestingCase{60, true}, NestingCase{61, false},
                                           NestingCase{200000, false}),
                         [](const auto& info) { return std::to_string(info.param.arrays); });

TEST_F(PartFileTest, AMemberGivenTwiceIsRefused)
{
    // A JSON tree keeps one value for each name, so the repeated "length" has to be written as
    // text.
    const auto file = m_folder.write(
        "twice.json", R"({"units": {"length": "mm", "angle": "degrees", "length": "cm"},
                         "bodies": []})");
    EXPECT_EQ(Refused(file), file.string() + ": /units/length: member given twice");
}

TEST_F(PartFileTest, MissingFileIsNamed)
{
    // Never written, so the open itself fails and the message ends with the system's own words.
    const auto file = m_folder.path() / "absent.json";
    EXPECT_EQ(Refused(file), file.string() + ": cannot open the file: No such file or directory");
}

TEST_F(PartFileTest, AFileThatCannotBeReadIsNamed)
{
    // A regular file of the process's memory, whose first page is never mapped.
    EXPECT_THAT(Refused("/proc/self/mem"), HasSubstr("/mem: cannot read the file: "));
}

// Refused before anything is read: a FIFO without a writer would block the open or the read.
TEST_F(PartFileTest, WhatIsNotARegularFileIsRefused)
{
    const auto folder = m_folder.path() / "folder.json";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const auto fifo = m_folder.path() / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Reading /dev/null would give an empty text, so the expected message also tells it apart from
    // an empty regular file, which is a syntax error.
    for (const auto& file : {folder, fifo, std::filesystem::path("/dev/null")})
        EXPECT_EQ(Refused(file), file.string() + ": is not a regular file");
}

// A number too large for a double is named by its place, like any other bad value.
TEST_F(PartFileTest, ANumberOverflowNamesItsPlace)
{
    std::string text = ValidPart().dump();
    // The dump sorts members by name and leaves out blanks, so the sphere's radius is last in its
    // object and followed by a brace. The circle's radius is 0.1 and doesn't match.
    const std::string radius = "\"radius\":1}";
    ASSERT_NE(text.find(radius), std::string::npos);
    text.replace(text.find(radius), radius.size(), "\"radius\":1e400}");
    const auto file = m_folder.write("overflow.json", text);
    EXPECT_EQ(Refused(file),
              file.string() +
                  ": /bodies/0/faces/1/surface/radius: number overflow parsing '1e400'");

    // A bare number has no members to point to, so the root is named.
    const auto top = m_folder.write("top.json", "-1e999");
    EXPECT_EQ(Refused(top), top.string() + ": top level: number overflow parsing '-1e999'");
}

// A path that is no UTF-8 names a file that exists: the host opens it, and names it back
// byte for byte.
TEST_F(PartFileTest, APathThatIsNoUtf8IsCarriedWithoutLoss)
{
    // The literal is split because the "e" after \xDF would otherwise be read as another hex
    // digit.
    const std::filesystem::path file = m_folder.path() / "gr\xF6\xDF"
                                                         "e.json";
    std::ofstream(file) << ValidPart().dump();
    ASSERT_TRUE(std::filesystem::exists(file));
    CComPtr<IModelDoc2> document;
    // Opened directly with win32::fromUtf8, since Open converts with path.wstring(); win32::toUtf8
    // turns the host's text back into the original bytes below.
    ASSERT_EQ(m_app->OpenPart(win32::fromUtf8(file.string()).c_str(), &document), S_OK)
        << win32::toUtf8(GetLastOpenError());
    // The caller owns the string it gets here, and TakeText frees it after copying.
    BSTR path = nullptr;
    ASSERT_EQ(document->GetFilePath(&path), S_OK);
    EXPECT_EQ(win32::toUtf8(TakeText(path)), file.string());
}

TEST_F(PartFileTest, ASuccessfulOpenClearsTheError)
{
    // Fails first so that there is an error text to clear; without this step the empty text below
    // could just be the starting state.
    Refused(m_folder.path() / "absent.json");
    EXPECT_TRUE(Open(m_folder.write("valid.json", ValidPart().dump())));
    EXPECT_EQ(GetLastOpenError(), L"");
}
} // namespace
} // namespace vortell::test
