/*
 * Turns the markup members of a parsed JSON document into a PartMarkup, checking names and types
 * on the way. The constructor reads the annotations first and records each one's id text against
 * its position in the list. Dimensions and scheme tolerances then name annotations by id, and the
 * shared map resolves these to positions. The scheme is read last, in finish(), which also moves
 * the collected markup out of the reader. Kind names become codes through their place in the
 * constant tables, so reordering a table changes the codes.
 */
#include "MarkupReader.h"

#include "RecordId.h"
#include "vortell/JsonRead.h"

#include <win32/utf8.h>

#include <nlohmann/json.hpp>

#include <array>
#include <string>

using nlohmann::json;

namespace vortell
{
namespace
{
// Names in the order of their codes.
constexpr std::array<std::string_view, 5> kDimensionKinds = {"count", "linear", "radial", "angular",
                                                             "diameter"};
constexpr std::array<std::string_view, 5> kToleranceKinds = {"none", "basic", "bilateral", "limit",
                                                             "symmetric"};
// Annotation kinds from code 1.
constexpr std::array<std::string_view, 5> kAnnotationKinds = {"note", "dimension", "datum",
                                                              "surfaceFinish", "frame"};
// In the order of SchemeKind.
constexpr std::array<std::string_view, 13> kSchemeKinds = {
    "size",        "position",         "surfaceProfile",
    "lineProfile", "flatness",         "straightness",
    "roundness",   "cylindricity",     "compositePosition",
    "parallelism", "perpendicularity", "angularity",
    "runout"};
// In the order of SizedFeature.
constexpr std::array<std::string_view, 5> kSizedFeatures = {"length", "chamfer", "cone",
                                                            "countersink", "angle"};
// Chamfer forms from code 1.
constexpr std::array<std::string_view, 2> kChamferForms = {"distances", "distanceAngle"};

// A member left out reads as 0.0, so the caller cannot tell it from a written zero.
double OptionalNumber(const json& node, const JsonPlace& place, std::string_view name)
{
    const json* value = Optional(node, name);
    return value == nullptr ? 0.0 : Number(*value, place.member(name));
}

// A member left out gives nullopt, while an empty string gives an empty text, so the two stay
// distinct.
std::optional<std::wstring> OptionalText(const json& node, const JsonPlace& place,
                                         std::string_view name)
{
    const json* value = Optional(node, name);
    if (value == nullptr)
        return std::nullopt;
    // The type is tested first because get_ref on a value of another type throws the JSON
    // library's own exception, not a JsonFault with the place in it.
    if (!value->is_string())
        FailAt(place.member(name), "must be a string");
    return win32::fromUtf8(value->get_ref<const std::string&>());
}

// A row has fixed slots: 0 and 1 hold the two tolerances, and the datums follow from slot 2. With
// datums "A" and "B", slots 2 and 3 are filled and slot 4 keeps its initial value.
FrameRow ReadFrameRow(const json& node, const JsonPlace& place)
{
    CheckMembers(node, place, {"tolerance", "secondTolerance", "datums"});
    FrameRow row;
    row[0] = OptionalText(node, place, "tolerance");
    row[1] = OptionalText(node, place, "secondTolerance");
    if (const json* datums = OptionalArray(node, place, "datums"))
    {
        const JsonPlace datumsPlace = place.member("datums");
        // This limit keeps the index below in range: the third datum has i = 2 and lands in slot
        // 4.
        if (datums->size() > 3)
            FailAt(datumsPlace, "a frame names at most three datums");
        for (std::size_t i = 0; i < datums->size(); ++i)
        {
            if (!(*datums)[i].is_string())
                FailAt(datumsPlace.item(i), "must be a string");
            row[2 + i] = win32::fromUtf8((*datums)[i].get_ref<const std::string&>());
        }
    }
    return row;
}

} // namespace

// The reader keeps references to root and top, and finish() reads through them again, so both must
// outlive it. nextId belongs to the caller and moves on by one for each annotation, in list order.
// Without an annotations array the id map stays empty, and a later reference to an annotation
// fails.
MarkupReader::MarkupReader(const json& root, const JsonPlace& top, LONG& nextId)
    : m_root(root), m_top(top)
{
    const json* annotations = OptionalArray(m_root, m_top, "annotations");
    if (annotations == nullptr)
        return;
    const JsonPlace place = m_top.member("annotations");
    for (std::size_t i = 0; i < annotations->size(); ++i)
        readAnnotation((*annotations)[i], place.item(i), nextId);
}

// Call this once, since it moves the markup out and leaves the member in a moved-from state.
PartMarkup MarkupReader::finish()
{
    if (const json* scheme = OptionalArray(m_root, m_top, "toleranceScheme"))
    {
        const JsonPlace place = m_top.member("toleranceScheme");
        // The scheme is created before the loop, so an empty array gives a scheme with no
        // tolerances, while a missing member leaves the scheme unset.
        auto& tolerances = m_markup.scheme.emplace();
        for (std::size_t i = 0; i < scheme->size(); ++i)
            tolerances.push_back(readSchemeTolerance((*scheme)[i], place.item(i)));
    }
    return std::move(m_markup);
}

void MarkupReader::readAnnotation(const json& node, const JsonPlace& place, LONG& nextId)
{
    CheckMembers(node, place, {"id", "kind", "rows"});
    auto id = RecordIdText(Required(node, place, "id"));
    if (!id)
        FailAt(place.member("id"), "must be a non-empty string or an integer");
    // Taken before the new element is appended, so it is the position that element will have: 0
    // for the first annotation.
    const int index = static_cast<int>(m_markup.annotations.size());
    // try_emplace leaves an existing entry alone and reports false, which is how a repeated id is
    // caught.
    if (!m_annotationIds.try_emplace(*id, index).second)
        FailAt(place.member("id"), "duplicate annotation id " + Quoted(*id));
    Annotation& annotation = m_markup.annotations.emplace_back();
    annotation.id = nextId++;
    // The table starts at code 1, so "note" at position 0 becomes 1 and "datum" at position 2
    // becomes 3.
    annotation.kind = NamedCode(node, place, "kind", kAnnotationKinds) + 1;
    const json* rows = OptionalArray(node, place, "rows");
    if (rows == nullptr)
        return;
    // Any rows array on another kind is refused, even an empty one.
    if (annotation.kind != voAnnotationToleranceFrame)
        FailAt(place.member("rows"), "only a tolerance frame has rows");
    const JsonPlace rowsPlace = place.member("rows");
    for (std::size_t i = 0; i < rows->size(); ++i)
        annotation.frameRows.push_back(ReadFrameRow((*rows)[i], rowsPlace.item(i)));
}

// The result is a position in the annotations list, not the entity id drawn from nextId. Naming
// the third annotation gives 2, whatever its entity id is. An id that matches no annotation is a
// fault, not an empty result.
std::optional<int> MarkupReader::annotationOf(const json& node, const JsonPlace& place) const
{
    const json* id = Optional(node, "annotation");
    if (id == nullptr)
        return std::nullopt;
    const auto text = RecordIdText(*id);
    if (!text)
        FailAt(place.member("annotation"), "must be an annotation id");
    const auto found = m_annotationIds.find(*text);
    if (found == m_annotationIds.end())
        FailAt(place.member("annotation"), "unknown annotation " + Quoted(*text));
    return found->second;
}

std::vector<Dimension> MarkupReader::readDimensions(const json& feature,
                                                    const JsonPlace& place) const
{
    std::vector<Dimension> dimensions;
    if (const json* list = OptionalArray(feature, place, "dimensions"))
    {
        const JsonPlace listPlace = place.member("dimensions");
        for (std::size_t i = 0; i < list->size(); ++i)
            dimensions.push_back(readDimension((*list)[i], listPlace.item(i)));
    }
    return dimensions;
}

Dimension MarkupReader::readDimension(const json& node, const JsonPlace& place) const
{
    CheckMembers(node, place, {"kind", "shown", "annotation", "tolerance"});
    Dimension dimension;
    dimension.kind = NamedCode(node, place, "kind", kDimensionKinds);
    // When left out, shown keeps the default that Dimension gives it.
    if (Optional(node, "shown") != nullptr)
        dimension.shown = Flag(node, place, "shown");
    dimension.annotation = annotationOf(node, place);
    if (const json* tolerance = Optional(node, "tolerance"))
    {
        const JsonPlace tolerancePlace = place.member("tolerance");
        CheckMembers(*tolerance, tolerancePlace, {"kind", "lower", "upper"});
        // Bounds left out become 0.0 for every tolerance kind, and nothing here requires a bound
        // to go with a kind.
        dimension.tolerance =
            DimensionTolerance{NamedCode(*tolerance, tolerancePlace, "kind", kToleranceKinds),
                               OptionalNumber(*tolerance, tolerancePlace, "lower"),
                               OptionalNumber(*tolerance, tolerancePlace, "upper")};
    }
    return dimension;
}

SchemeTolerance MarkupReader::readSchemeTolerance(const json& node, const JsonPlace& place) const
{
    // The kind is read before CheckMembers runs, because the permitted members depend on it, so
    // the node's type has to be tested here.
    if (!node.is_object())
        FailAt(place, "must be an object");
    SchemeTolerance tolerance;
    // The cast relies on kSchemeKinds matching the order of SchemeKind; a new kind has to go at
    // the same position in both.
    tolerance.kind = static_cast<SchemeKind>(NamedCode(node, place, "kind", kSchemeKinds));
    switch (tolerance.kind)
    {
    case SchemeKind::Size:
        CheckMembers(node, place, {"kind", "annotation", "lower", "upper", "sizes", "chamferForm"});
        tolerance.lower = Number(Required(node, place, "lower"), place.member("lower"));
        tolerance.upper = Number(Required(node, place, "upper"), place.member("upper"));
        if (Optional(node, "sizes") != nullptr)
            tolerance.sized =
                static_cast<SizedFeature>(NamedCode(node, place, "sizes", kSizedFeatures));
        if (Optional(node, "chamferForm") != nullptr)
        {
            // This compares the value set just above, so sizes must be read before chamferForm.
            if (tolerance.sized != SizedFeature::Chamfer)
                FailAt(place.member("chamferForm"), "only a chamfer has a form");
            // Codes start at 1, so "distanceAngle" at position 1 becomes 2.
            tolerance.chamferForm = NamedCode(node, place, "chamferForm", kChamferForms) + 1;
        }
        break;
    case SchemeKind::CompositePosition:
    {
        CheckMembers(node, place, {"kind", "annotation", "widths"});
        const json& widths = RequiredArray(node, place, "widths");
        const JsonPlace widthsPlace = place.member("widths");
        // Both widths are needed, and their order matters: the first goes to width, the second to
        // featureWidth.
        if (widths.size() != 2)
            FailAt(widthsPlace, "must be the pattern's and the features' widths");
        tolerance.width = NonNegative(widths[0], widthsPlace.item(0));
        tolerance.featureWidth = NonNegative(widths[1], widthsPlace.item(1));
        break;
    }
    // Every kind without a case of its own comes here, including one newly added to the table. Its
    // width may be left out, which keeps the default in SchemeTolerance.
    default:
        CheckMembers(node, place, {"kind", "annotation", "width"});
        if (const json* width = Optional(node, "width"))
            tolerance.width = NonNegative(*width, place.member("width"));
        break;
    }
    // Resolved after the switch because each kind accepts an annotation.
    tolerance.annotation = annotationOf(node, place);
    return tolerance;
}

} // namespace vortell
