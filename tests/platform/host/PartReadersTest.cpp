#include "HostTest.h"
#include "PartTextReader.h"

#include <vortell/ContainerScan.h>
#include <vortell/JsonRead.h>
#include <vortell/JsonTape.h>
#include <vortell/RecognitionRecords.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace vortell::test
{
namespace
{
using ::testing::HasSubstr;

// A square face with a round hole, its edges by integer and string ids, a feature that
// names the face and carries a dimension, a sheet-metal conversion and machining records.
constexpr const char* kPlainPart = R"({
  "annotations": [{"id": "d1", "kind": "dimension"}],
  "bodies": [{
    "edges": [
      {"id": 1, "curve": {"kind": "line", "start": [0, 0, 0], "end": [1, 0, 0]}},
      {"id": 2, "curve": {"kind": "line", "start": [1, 0, 0], "end": [1, 1, 0]}},
      {"id": 3, "curve": {"kind": "line", "start": [1, 1, 0], "end": [0, 1, 0]}},
      {"id": -4, "curve": {"kind": "line", "start": [0, 1, 0], "end": [0, 0, 0]}},
      {"id": "c1", "curve": {"kind": "circle", "centre": [0.5, 0.5, 0], "normal": [0, 0, 1],
                             "radius": 1e-1, "start": [0.6, 0.5, 0], "end": [0.6, 0.5, 0]}}
    ],
    "faces": [
      {"id": "f1", "area": 0.9685840735E0,
       "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 2]},
       "loops": [{"kind": "outer", "coedges": [1, 2, 3, -4]},
                 {"kind": "inner", "coedges": [{"edge": "c1", "reversed": true}]}]}
    ],
    "recognition": {"machining": {"features": [{"type": 14, "faces": ["f1"], "depth": 0.01,
                                                 "through": false, "note": "]}[", "x": null}]}},
    "sheetMetalConversion": {"flattens": false, "bends": ["Bend1"]}
  }],
  "features": [{"type": "Boss", "body": 0, "madeFaces": ["f1"], "holeStandard": 1,
                "dimensions": [{"kind": "linear", "annotation": "d1"}],
                "subFeatures": [{"type": "Sketch"}]}],
  "toleranceScheme": [{"kind": "flatness", "width": 0.001}],
  "units": {"length": "inch", "angle": "degrees", "lengthDecimals": 3}
})";

// A whole sphere, its body's faces given before its (no) edges.
constexpr const char* kFacesBeforeEdges = R"({
  "units": {"length": "mm", "angle": "degrees"},
  "bodies": [{"faces": [{"id": "s", "area": 12.566370614,
                         "surface": {"kind": "sphere", "centre": [0, 0, 5], "radius": 1}}],
              "edges": []}]
})";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The plain part with its "features" member moved before its "bodies".
std::string FeaturesFirst()
{
    std::string text = kPlainPart;
    const auto start = text.find("  \"features\"");
    const auto end = text.find("  \"toleranceScheme\"");
    const std::string features = text.substr(start, end - start);
    text.erase(start, end - start);
    return Replaced(text, "  \"bodies\"", features + "  \"bodies\"");
}

// A body of flat rings: edge i is a closed circle of radius i + 1, face j a plane whose two
// loops run along the edges uses[2j] and uses[2j + 1], and one feature names the faces in the
// order `named`. Every third edge has an integer id; the rest have strings that share
// their first letters.
std::string RingsPart(const std::vector<int>& uses, const std::vector<int>& named)
{
    const auto edgeId = [](int i)
    { return i % 3 == 0 ? std::to_string(100 + i) : "\"e" + std::to_string(i) + "\""; };
    std::string edges, faces, madeFaces;
    for (std::size_t i = 0; i < uses.size(); ++i)
        edges += (i == 0 ? "" : ",") + std::string(R"({"id": )") + edgeId(static_cast<int>(i)) +
                 R"(, "curve": {"kind": "circle", "centre": [0, 0, 0], "normal": [0, 0, 1], )" +
                 R"("radius": )" + std::to_string(i + 1) + "}}";
    for (std::size_t j = 0; j < uses.size() / 2; ++j)
        faces += (j == 0 ? "" : ",") + std::string(R"({"id": "f)") + std::to_string(j) +
                 R"(", "area": 1, "surface": {"kind": "plane", "point": [0, 0, 0], )" +
                 R"("normal": [0, 0, 1]}, "loops": [{"kind": "outer", "coedges": [)" +
                 edgeId(uses[2 * j]) + R"(]}, {"kind": "inner", "coedges": [)" +
                 edgeId(uses[2 * j + 1]) + "]}]}";
    for (const int face : named)
        madeFaces += (madeFaces.empty() ? "\"f" : ", \"f") + std::to_string(face) + "\"";
    return R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": [{"edges": [)" + edges +
           R"(], "faces": [)" + faces + R"(]}], "features": [{"type": "Cut", "madeFaces": [)" +
           madeFaces + "]}]}";
}

// Rings whose edges are named every second one, up to a face's id where the next edge's
// would be.
std::string FaceAsEdge()
{
    std::string text = RingsPart({1, 3, 5, 0, 2, 4}, {});
    text.replace(text.rfind("100"), 3, "\"f1\"");
    return text;
}

struct LeftToTheFullReader
{
    const char* name;
    std::string text;
    // Empty when the part opens; else a part of the full reader's message.
    const char* refusal;
};

class PartReadersTest : public HostTest
{
};

// The single-pass reader takes the plain part; what it does not take is read by the full
// reader as before: the part opens, or is refused with the place of its fault.
TEST_F(PartReadersTest, EveryPartOpensOrIsRefusedAsTheFullReaderSays)
{
    const std::string plain = kPlainPart;
    const LeftToTheFullReader cases[] = {
        {"plain part", plain, ""},
        {"escaped id", Replaced(plain, "\"id\": \"f1\"", "\"id\": \"f\\u0031\""), ""},
        {"id beyond ASCII", Replaced(plain, "\"Sketch\"", "\"Skizz\xc3\xa9\""), ""},
        {"byte order mark", "\xef\xbb\xbf" + plain, ""},
        {"features before bodies", FeaturesFirst(), ""},
        {"faces before edges", kFacesBeforeEdges, ""},
        {"member given twice", Replaced(plain, "\"area\"", "\"area\": 1, \"area\""),
         "/bodies/0/faces/0/area: member given twice"},
        {"number beyond a double", Replaced(plain, "0.9685840735E0", "1e400"),
         "/bodies/0/faces/0/area: number overflow"},
        {"text after the part", plain + " {}", "syntax error"},
        {"unknown edge", Replaced(plain, "[1, 2, 3, -4]", "[1, 2, 3, 4]"),
         "/bodies/0/faces/0/loops/0/coedges/3: unknown edge \"4\""},
        {"face named as an edge", FaceAsEdge(),
         "/bodies/0/faces/1/loops/1/coedges/0: unknown edge \"f1\""},
    };
    for (const auto& [name, text, refusal] : cases)
    {
        const auto file = m_folder.write("part.json", text);
        CComPtr<IModelDoc2> document;
        const HRESULT opened = m_app->OpenPart(file.wstring().c_str(), &document);
        if (*refusal == '\0')
            EXPECT_EQ(opened, S_OK)
                << name << ": " << std::filesystem::path(GetLastOpenError()).string();
        else
        {
            EXPECT_EQ(opened, VO_E_BADPARTFILE) << name;
            EXPECT_THAT(std::filesystem::path(GetLastOpenError()).string(), HasSubstr(refusal))
                << name;
        }
        if (document)
            m_app->CloseDocument(document);
    }
}

// The records as a body keeps them, whichever reader read the file: the single-pass reader
// keeps their text, the full reader its tree with escapes undone.
TEST_F(PartReadersTest, BothReadersKeepTheRecognitionRecordsAsGiven)
{
    const auto expected = nlohmann::json::parse(R"({"features": [{"type": 14, "faces": ["f1"],
        "depth": 0.01, "through": false, "note": "]}[", "x": null}]})");
    const std::string plain = kPlainPart;
    const std::pair<const char*, std::string> cases[] = {
        {"single-pass", plain},
        {"full", Replaced(plain, "\"faces\": [\"f1\"]", "\"faces\": [\"f\\u0031\"]")},
    };
    for (const auto& [reader, text] : cases)
    {
        const auto file = m_folder.write("part.json", text);
        CComPtr<IModelDoc2> document;
        ASSERT_EQ(m_app->OpenPart(file.wstring().c_str(), &document), S_OK) << reader;
        const auto records = GetRecognitionRecords(FirstBody(document), "machining");
        ASSERT_TRUE(records) << reader;
        EXPECT_EQ(records->toJson(), expected) << reader;
        EXPECT_FALSE(GetRecognitionRecords(FirstBody(document), "sheetMetal")) << reader;
        m_app->CloseDocument(document);
    }
}

// What a read part holds, as JSON, so that two reads compare whole.
nlohmann::json Contents(const PartModel& part)
{
    const auto point = [](const Vec3& p) { return nlohmann::json{p.x, p.y, p.z}; };
    const auto indexes = [](const auto& list)
    { return nlohmann::json(std::vector<int>(list.begin(), list.end())); };
    nlohmann::json bodies = nlohmann::json::array();
    for (const Body& body : part.bodies)
    {
        nlohmann::json faces = nlohmann::json::array(), edges = nlohmann::json::array();
        for (const Face& face : body.faces)
            faces.push_back({body.faceId(static_cast<int>(faces.size())), face.surface.kind,
                             point(face.surface.point), point(face.surface.axis),
                             face.surface.radius, face.area, indexes(face.loops),
                             indexes(face.edges)});
        for (const Edge& edge : body.edges)
        {
            const Curve curve = edge.curve;
            edges.push_back({body.edgeId(static_cast<int>(edges.size())), curve.kind,
                             point(curve.start), point(curve.end), point(curve.centre),
                             curve.radius, curve.endParam, edge.coedges.size()});
        }
        nlohmann::json loops = nlohmann::json::array(), coedges = nlohmann::json::array();
        for (std::size_t i = 0; i < body.loops.size(); ++i)
            loops.push_back({int{body.loops[i].face}, body.loops[i].kind(),
                             indexes(body.loopCoedges(static_cast<int>(i)))});
        for (const Coedge& coedge : body.coedges)
            coedges.push_back({coedge.edge, int{coedge.loop}, bool{coedge.reversed}});
        bodies.push_back({body.id, faces, edges, loops, coedges, body.recordIds.size(),
                          body.recognition ? body.recognition->root().toJson() : nullptr,
                          body.sheetMetalConversion.has_value()});
    }
    nlohmann::json features = nlohmann::json::array();
    for (const FeatureRecord& feature : part.features)
        features.push_back({feature.typeName->size(), feature.subFeatures.size(),
                            feature.dimensions.size(), feature.madeFaces.size(),
                            feature.holeStandard.value_or(-1)});
    return {part.lengthUnit, part.angleUnit, part.lengthDecimals, bodies, features};
}

// The text in pieces of `piece` bytes at most.
TextPieces Pieces(std::string_view text, std::size_t piece)
{
    return [text, piece, at = std::size_t{0}](std::span<char> into) mutable
    {
        const std::size_t size = std::min({piece, into.size(), text.size() - at});
        std::memcpy(into.data(), text.data() + at, size);
        at += size;
        return size;
    };
}

// The single-pass reader holds a window of the text: wherever a window or a piece ends (in a
// number, a name, a literal, between a name and its colon), the part reads as from the whole
// text, and a text it declines is declined in pieces too.
TEST(PartTextReaderTest, PiecesOfTheTextReadAsTheWhole)
{
    const std::string plain = kPlainPart;
    const auto whole = ReadPartText(Pieces(plain, plain.size()), plain.size() + 1);
    ASSERT_TRUE(whole);
    const nlohmann::json expected = Contents(*whole);
    EXPECT_EQ(expected[3][0][1].size(), 1u);
    const std::string declined[] = {
        Replaced(plain, "\"id\": \"f1\"", "\"id\": \"f\\u0031\""),
        plain + " {}",
        Replaced(plain, "0.9685840735E0", "0.9685840735E0 0"),
        Replaced(plain, "\"note\": \"]}[\"", "\"note\": \"]}\\u005b\""),
        Replaced(plain, "\"x\": null", "\"x\": nul"),
        Replaced(plain, "\"x\": null", "\"x\": null, \"x\": 1"),
        Replaced(plain, "\"x\": null}]}}", "\"x\": null}]}"),
    };
    for (const std::size_t window : {1u, 2u, 5u, 16u, 33u, 100u})
        for (const std::size_t piece : {1u, 3u, 7u, 1000u})
        {
            const auto read = ReadPartText(Pieces(plain, piece), window);
            ASSERT_TRUE(read) << window << " " << piece;
            EXPECT_EQ(Contents(*read), expected) << window << " " << piece;
            for (const std::string& text : declined)
                EXPECT_FALSE(ReadPartText(Pieces(text, piece), window)) << window << " " << piece;
        }
}

// Ids are found whatever the order the file names them in: in the order given, every second
// one, backwards, with the step changing, or shuffled.
TEST(PartTextReaderTest, IdsAreFoundInAnyOrder)
{
    constexpr int kEdges = 40;
    std::vector<int> inOrder(kEdges);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::vector<int> everySecond;
    for (int start : {0, 1})
        for (int i = start; i < kEdges; i += 2)
            everySecond.push_back(i);
    std::vector<int> backwards(inOrder.rbegin(), inOrder.rend());
    std::vector<int> changingSteps;
    for (int step : {1, 3, 7, 2})
        for (int i = 0; i < kEdges; i += step)
            if (std::ranges::find(changingSteps, i) == changingSteps.end())
                changingSteps.push_back(i);
    for (int i = 0; i < kEdges; ++i)
        if (std::ranges::find(changingSteps, i) == changingSteps.end())
            changingSteps.push_back(i);
    std::vector<int> shuffled = inOrder;
    std::uint64_t seed = 7;
    for (std::size_t i = shuffled.size() - 1; i > 0; --i)
    {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        std::swap(shuffled[i], shuffled[(seed >> 33) % (i + 1)]);
    }
    const std::pair<const char*, const std::vector<int>&> orders[] = {
        {"in order", inOrder},    {"every second", everySecond},
        {"backwards", backwards}, {"changing steps", changingSteps},
        {"shuffled", shuffled},
    };
    for (const auto& [edgeOrder, uses] : orders)
        for (const auto& [faceOrder, named] : orders)
        {
            std::vector<int> faces;
            for (const int face : named)
                if (face < kEdges / 2)
                    faces.push_back(face);
            const std::string text = RingsPart(uses, faces);
            const auto part = ReadPartText(Pieces(text, text.size()), text.size() + 1);
            ASSERT_TRUE(part) << edgeOrder << ", " << faceOrder;
            const Body& body = part->bodies.at(0);
            ASSERT_EQ(body.coedges.size(), uses.size()) << edgeOrder;
            for (std::size_t c = 0; c < uses.size(); ++c)
                EXPECT_EQ(body.coedges[c].edge, uses[c]) << edgeOrder << ", coedge " << c;
            const auto& made = part->features.at(0).madeFaces;
            ASSERT_EQ(made.size(), faces.size()) << faceOrder;
            for (std::size_t k = 0; k < faces.size(); ++k)
                EXPECT_EQ(made[k], faces[k]) << faceOrder << ", face " << k;
        }
}

// Features of one type share one name, whatever level of the tree they are on.
TEST(PartTextReaderTest, FeaturesOfOneTypeShareTheirName)
{
    const std::string text =
        Replaced(kPlainPart, R"("subFeatures": [{"type": "Sketch"}]}])",
                 R"("subFeatures": [{"type": "Hole"}]}, {"type": "Hole"}, {"type": "Hole"}])");
    const auto part = ReadPartText(Pieces(text, text.size()), text.size() + 1);
    ASSERT_TRUE(part);
    const auto& features = part->features;
    ASSERT_EQ(features.size(), 3u);
    ASSERT_EQ(features[0].subFeatures.size(), 1u);
    const TypeName& hole = features[0].subFeatures[0].typeName;
    EXPECT_EQ(*hole, L"Hole");
    EXPECT_EQ(*features[0].typeName, L"Boss");
    EXPECT_EQ(features[1].typeName, hole);
    EXPECT_EQ(features[2].typeName, hole);
}

// The scan for the end of the records, which reads the text in blocks: brackets, braces,
// commas and colons inside strings do not count wherever the blocks fall or the text is cut
// off, a scan given more of the text goes on to the same end, and an escape or an unclosed
// value is left to the full reader.
TEST(ContainerScanTest, SkipsStringsWhereverTheBlocksFallOrTheTextIsCut)
{
    const std::string records = R"({"a": "]}[,{/", "b": [1, {"c": "}:"}, [[]], "x,y"], "d": {}})";
    const std::size_t values =
        1 + static_cast<std::size_t>(std::ranges::count_if(
                records, [](char c) { return c == ',' || c == '[' || c == '{'; }));
    for (std::size_t shift = 0; shift < 70; ++shift)
    {
        const std::string padding(shift, ' ');
        const std::string text = padding + "[" + padding + records + "]" + " tail";
        ContainerScan whole;
        EXPECT_EQ(whole.end(text, shift), text.size() - 5) << shift;
        // The strings' commas and brackets are not counted; the values are, at least once.
        EXPECT_LE(whole.values(), values + 1) << shift;
        EXPECT_GE(whole.values(), 11u) << shift;
        EXPECT_EQ(whole.members(), 4u) << shift;
        const auto stored = StoredJson::Parse(text.substr(shift, text.size() - 5 - shift), 0,
                                              JsonTape::Room{whole.values(), whole.members()});
        ASSERT_TRUE(stored) << shift;
        EXPECT_EQ((*stored->root().begin()).member("b")->size(), 4u);
        for (const std::size_t step : {1u, 7u, 16u, 23u})
        {
            ContainerScan inParts;
            std::optional<std::size_t> end;
            for (std::size_t length = 0; !end && length < text.size(); length += step)
                end = inParts.end(std::string_view(text).substr(0, length), shift);
            if (!end)
                end = inParts.end(text, shift);
            EXPECT_EQ(end, text.size() - 5) << shift << " " << step;
            EXPECT_EQ(inParts.values(), whole.values()) << shift << " " << step;
            EXPECT_EQ(inParts.members(), whole.members()) << shift << " " << step;
            EXPECT_FALSE(inParts.declined()) << shift << " " << step;
        }
        const std::pair<std::string, bool> refused[] = {
            {padding + R"({"a": "x\"]"} )", true},
            {padding + R"({"a": [1, 2})", false},
            {padding + "{" + padding, false},
            {padding + "1", true},
        };
        for (const auto& [value, declined] : refused)
        {
            ContainerScan scan;
            EXPECT_FALSE(scan.end(value, shift)) << value;
            EXPECT_EQ(scan.declined(), declined) << value;
        }
    }
}

// A tape keeps members in the order of the text, a tree in the order of their names: the
// unknown member reported is the first by name either way, so a kernel's fault does not
// depend on the reader.
TEST(StoredJsonTest, UnknownMembersAreReportedInNameOrder)
{
    const char* text = R"({"zeta": 1, "kind": "x", "beta": 2})";
    const auto stored = StoredJson::Parse(text, 0);
    ASSERT_TRUE(stored);
    const StoredJson tree = StoredJson::FromTree(nlohmann::json::parse(text));
    for (const TapeValue& value : {stored->root(), tree.root()})
    {
        try
        {
            CheckMembers(value, JsonPlace{nullptr, "/r"}, {"kind"});
            ADD_FAILURE() << "no fault";
        }
        catch (const JsonFault& fault)
        {
            EXPECT_EQ(fault.place, "/r/beta");
            EXPECT_EQ(fault.message, "unknown member");
        }
    }
    EXPECT_FALSE(StoredJson::Parse(R"({"a": 1} x)", 0));
}

// A name given twice in one object is declined, whether the members come in name order or
// not, next to each other or apart, in small objects and large; distinct names are taken in
// any order.
TEST(StoredJsonTest, ANameGivenTwiceIsDeclinedInAnyOrder)
{
    const std::pair<const char*, bool> objects[] = {
        {R"({"a": 1, "b": 2, "c": 3})", true},
        {R"({"": 1, "a": 2, "ab": 3, "b": 4, "end": 5, "endFaces2": 6})", true},
        {R"({"B": 1, "a": 2, "b": 3})", true},
        {R"({"c": 1, "a": 2, "b": 3})", true},
        {R"({"a": 1, "a": 2})", false},
        {R"({"": 1, "": 2})", false},
        {R"({"a": 1, "b": 2, "b": 3, "c": 4})", false},
        {R"({"faces1": 1, "faces2": 2, "faces1": 3})", false},
        {R"({"b": 1, "a": 2, "b": 3})", false},
        {R"({"a": {"x": 1, "y": 2}, "b": {"y": 1, "x": 2, "y": 3}})", false},
        {R"({"k": 0, "j": 1, "i": 2, "h": 3, "g": 4, "f": 5, "e": 6, "d": 7, "c": 8, "b": 9})",
         true},
        {R"({"k": 0, "j": 1, "i": 2, "h": 3, "g": 4, "f": 5, "e": 6, "d": 7, "c": 8, "j": 9})",
         false},
    };
    for (const auto& [text, taken] : objects)
        EXPECT_EQ(StoredJson::Parse(text, 0).has_value(), taken) << text;
}

// Names and strings are kept as places in the store's own text, a repeated name once: every
// kind of value reads back whole after the stores move, from either reader.
TEST(StoredJsonTest, ValuesReadBackAfterTheStoreMoves)
{
    const char* text = R"({"": "", "name": "text", "list": [true, false, null, -3,
        18446744073709551615, 2.5, {"a": [], "b": "x", "name": "y"}], "z": {}})";
    const nlohmann::json expected = nlohmann::json::parse(text);
    std::vector<StoredJson> stores;
    auto parsed = StoredJson::Parse(text, 0);
    ASSERT_TRUE(parsed);
    stores.push_back(std::move(*parsed));
    stores.push_back(StoredJson::FromTree(expected));
    for (const StoredJson& stored : stores)
    {
        const TapeValue root = stored.root();
        EXPECT_EQ(root.toJson(), expected);
        EXPECT_EQ(root.member("name")->text(), "text");
        EXPECT_EQ(root.member("")->text(), "");
        // Found past the list and the containers inside it.
        EXPECT_TRUE(root.member("z")->is_object());
        const TapeValue listValue = *root.member("list");
        const std::vector<TapeValue> list(listValue.begin(), listValue.end());
        ASSERT_EQ(list.size(), 7u);
        EXPECT_TRUE(list[0].get<bool>());
        EXPECT_FALSE(list[6].get<bool>());
        EXPECT_EQ(list[3].get<std::int64_t>(), -3);
        EXPECT_EQ(list[4].get<std::uint64_t>(), 18446744073709551615u);
        EXPECT_EQ(list[6].size(), 3u);
        EXPECT_EQ((*std::next(list[6].begin())).key(), "b");
        EXPECT_EQ(list[6].member("name")->text(), "y");
        EXPECT_EQ(list[5].size(), 0u);
    }
}

// Members share their names: names of the same length and sum of end bytes ("ab" and "ba",
// "ac" and "bb") are found by one slot while the records are read, yet each member reads back
// its own, in any order, from either reader, and an element tape cleared and read again too.
TEST(StoredJsonTest, MembersKeepTheirNamesWhenNamesAreShared)
{
    const std::string text =
        R"([{"ab": 1, "ba": 2, "ac": 3}, {"bb": 4, "ac": 5, "ab": 6}, {"": 7, "ba": 8}, [{"bb": 9}]])";
    const nlohmann::json expected = nlohmann::json::parse(text);
    auto parsed = StoredJson::Parse(text, 0);
    ASSERT_TRUE(parsed);
    const StoredJson tree = StoredJson::FromTree(expected);
    for (const TapeValue root : {parsed->root(), tree.root()})
    {
        // Built from each member's name: the names read back whole.
        EXPECT_EQ(root.toJson(), expected);
        std::size_t index = 0;
        for (const TapeValue record : root)
        {
            const TapeValue object = record.is_array() ? *record.begin() : record;
            const nlohmann::json& given = record.is_array() ? expected[index][0] : expected[index];
            for (const auto& [name, value] : given.items())
                EXPECT_EQ(object.member(name)->get<std::int64_t>(), value.get<std::int64_t>())
                    << index << " " << name;
            ++index;
        }
    }
    JsonTape tape;
    for (const std::string element : {R"({"ab": 1, "ba": 2})", R"({"ba": 3, "x": {"ab": 4}})"})
    {
        tape.clear();
        std::size_t at = 0;
        ASSERT_TRUE(tape.parse(element, at, 0)) << element;
        EXPECT_EQ(tape.last().toJson(), nlohmann::json::parse(element));
    }
}

// Strings are scanned sixteen bytes at a time: wherever a string's end falls in a block, or
// an escape, a control character or a byte beyond ASCII that makes the tape decline it, the
// tape stops there, for a name and for a string value, and also when the text ends first.
TEST(StoredJsonTest, StringsEndWhereverTheBlocksFall)
{
    const std::pair<char, bool> stops[] = {{'"', true},     {'\\', false},  {'\x01', false},
                                           {'\x1f', false}, {'\x7f', true}, {'\x80', false},
                                           {'\xff', false}};
    for (std::size_t length = 0; length < 40; ++length)
    {
        const std::string body(length, 'a');
        for (const auto& [stop, taken] : stops)
        {
            const std::string inside = body + (stop == '"' ? "" : std::string(1, stop)) + "b";
            const std::string value = R"({")" + inside + R"(": [")" + inside + R"("]})";
            const auto stored = StoredJson::Parse(value, 0);
            ASSERT_EQ(stored.has_value(), taken) << length << " " << static_cast<int>(stop);
            std::size_t at = 1;
            const auto name = JsonTape::ParseString(value, at);
            EXPECT_EQ(name.has_value(), taken) << length << " " << static_cast<int>(stop);
            if (!taken)
                continue;
            EXPECT_EQ(name, inside);
            EXPECT_EQ(value.substr(at, 2), ": ");
            const TapeValue member = *stored->root().begin();
            EXPECT_EQ(member.key(), inside);
            EXPECT_EQ((*member.begin()).text(), inside);
        }
        // The text ends inside the string, right after its last byte.
        std::size_t at = 0;
        EXPECT_FALSE(JsonTape::ParseString("\"" + body, at)) << length;
        EXPECT_EQ(at, 0u);
        EXPECT_FALSE(StoredJson::Parse(R"([")" + body, 0)) << length;
    }
}

// Any run of the four blanks may stand before, between and after the tokens; no other byte
// between two tokens is taken for one, and a text that ends after blanks inside a value is
// declined.
TEST(StoredJsonTest, BlanksBetweenTokensReadAsNone)
{
    const std::vector<std::string> tokens = {"{", R"("a")", ":",      "[",    "1",    ",", R"("x")",
                                             ",", "{",      R"("b")", ":",    "true", "}", "]",
                                             ",", R"("c")", ":",      "null", "}"};
    const auto joined = [](auto from, auto to) { return std::accumulate(from, to, std::string()); };
    const nlohmann::json expected = nlohmann::json::parse(joined(tokens.begin(), tokens.end()));
    const auto spaced = [&tokens](const std::string& blank)
    {
        std::string text = blank;
        for (const std::string& token : tokens)
            text += token + blank;
        return text;
    };
    for (const char* blank : {" ", "\n", "\r\n", "\t", " \t\r\n  "})
    {
        const std::string text = spaced(blank);
        const auto stored = StoredJson::Parse(text, 0);
        ASSERT_TRUE(stored) << text;
        EXPECT_EQ(stored->root().toJson(), expected) << text;
        for (std::size_t end = text.rfind(tokens.back()); end-- > 0;)
            if (std::strchr(" \t\r\n", text[end]) != nullptr)
            {
                EXPECT_FALSE(StoredJson::Parse(text.substr(0, end + 1), 0)) << end << " " << text;
            }
    }
    for (const char* other : {"\f", "\v", "\x01", "\x1f", "\xa0"})
        for (auto at = tokens.begin() + 1; at != tokens.end(); ++at)
        {
            const std::string text = joined(tokens.begin(), at) + other + joined(at, tokens.end());
            EXPECT_FALSE(StoredJson::Parse(text, 0)) << text;
        }
}

// Decimals read to the same double, bit for bit, as the full parser and the general
// conversion make of them: short ones, long ones, ones with many fraction digits or an
// exponent, signed zeros, and those at the edges of the exact products and quotients (digits up
// to 2^53, powers of ten up to 10^22) on either side.
TEST(StoredJsonTest, DecimalsReadToTheNearestDouble)
{
    std::vector<std::string> texts = {"0.1",
                                      "0.3",
                                      "-0.0",
                                      "0.0",
                                      "-0.5",
                                      "0.30000000000000004",
                                      "12345678901234.5",
                                      "123456789012345.6",
                                      "9007199254740993.0",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "1.7976931348623157",
                                      "2.2250738585072014e-308",
                                      "1e5",
                                      "4.35",
                                      "0.005",
                                      "999999999999999.9",
                                      "0.5650000000000001",
                                      "0.17500000000000002",
                                      "5.026548245743669e-05",
                                      "0.00010053096491487339",
                                      "9007199254740992e-22",
                                      "9007199254740993e-22",
                                      "9007199254740992e22",
                                      "9007199254740992e23",
                                      "900719925474099.2e-7",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "1E+5",
                                      "1e-0",
                                      "-0e-5",
                                      "0.0e22",
                                      "1234567890123456789e-19",
                                      "1.234567890123456789",
                                      "12345678901234567890e-20",
                                      "1e0000000000000000000000000000000000000001",
                                      "1e-0000000000000000000000000000000000000001",
                                      "4.9e-324",
                                      "1.7976931348623157e308"};
    std::uint64_t seed = 12345;
    const auto draw = [&seed](std::uint64_t below)
    {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return (seed >> 33) % below;
    };
    const auto digitsOf = [&draw](std::size_t count)
    {
        std::string digits;
        for (std::size_t d = 0; d < count; ++d)
            digits += static_cast<char>('0' + draw(d == 0 ? 9 : 10) + (d == 0 ? 1 : 0));
        return digits;
    };
    for (int i = 0; i < 20000; ++i)
    {
        // Digits on both sides of the point, or a whole number, with or without an exponent.
        const std::size_t count = 1 + draw(20);
        std::string text = draw(2) == 0 ? "" : "-";
        std::string digits = digitsOf(count);
        const std::size_t point = draw(count + 1);
        if (point == 0)
            text += "0." + digits;
        else if (point < count)
            text += digits.substr(0, point) + "." + digits.substr(point);
        else
            text += digits + (draw(2) == 0 ? ".0" : "");
        if (draw(3) != 0)
        {
            const auto exponent = static_cast<int>(draw(61)) - 30;
            text += (draw(2) == 0 ? "e" : "E") +
                    std::string(exponent >= 0 && draw(2) == 0 ? "+" : "") +
                    std::to_string(exponent);
        }
        if (text.find_first_of(".eE") == std::string::npos)
            text += ".5";
        texts.push_back(text);
    }
    std::string array = "[";
    for (const std::string& text : texts)
        array += (array.size() > 1 ? "," : "") + text;
    array += "]";
    const auto stored = StoredJson::Parse(array, 0);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->root().size(), texts.size());
    std::size_t i = 0;
    for (const TapeValue number : stored->root())
    {
        const std::string& text = texts[i++];
        double converted = 0.0;
        const auto [stop, error] =
            std::from_chars(text.data(), text.data() + text.size(), converted);
        ASSERT_EQ(error, std::errc()) << text;
        ASSERT_EQ(stop, text.data() + text.size()) << text;
        const double parsed = nlohmann::json::parse(text).get<double>();
        const auto read = std::bit_cast<std::uint64_t>(number.get<double>());
        EXPECT_EQ(read, std::bit_cast<std::uint64_t>(converted)) << text;
        EXPECT_EQ(read, std::bit_cast<std::uint64_t>(parsed)) << text;
        EXPECT_EQ(number.toJson().is_number_float(), nlohmann::json::parse(text).is_number_float())
            << text;
    }
}

// Texts of every length up to past two words are compared in pieces: a difference in any one
// byte, in any of the pieces, makes them unequal, and so does a difference in length alone.
TEST(SameTextTest, AnyOneByteDifferenceIsFound)
{
    for (std::size_t length = 0; length <= 20; ++length)
    {
        std::string text(length, 'a');
        std::iota(text.begin(), text.end(), 'a');
        const std::string copy = text;
        EXPECT_TRUE(SameText(text, copy)) << length;
        EXPECT_FALSE(SameText(text, copy + "x")) << length;
        EXPECT_FALSE(SameText(text + "x", copy)) << length;
        for (std::size_t at = 0; at < length; ++at)
        {
            std::string other = copy;
            other[at] = '_';
            EXPECT_FALSE(SameText(text, other)) << length << " " << at;
            EXPECT_FALSE(SameText(other, text)) << length << " " << at;
        }
    }
}
} // namespace
} // namespace vortell::test
