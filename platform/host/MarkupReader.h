// Reading the markup of a part file (its annotations, the dimensions of its features and
// its tolerance scheme; docs/part-file.md). Faults throw JsonFault.
#pragma once

#include "PartMarkup.h"
#include "vortell/JsonPlace.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace vortell
{
// The top-level members that hold the markup, besides the feature tree.
inline constexpr std::string_view kMarkupMembers[] = {"annotations", "toleranceScheme"};

class MarkupReader
{
public:
    // Reads the document's annotations at once, so that dimensions and tolerances can name
    // them; they take entity ids from nextId on.
    MarkupReader(const nlohmann::json& root, const JsonPlace& top, LONG& nextId);

    // The "dimensions" of a feature's object.
    std::vector<Dimension> readDimensions(const nlohmann::json& feature,
                                          const JsonPlace& place) const;
    // Reads the tolerance scheme and hands out the markup.
    PartMarkup finish();

private:
    void readAnnotation(const nlohmann::json& node, const JsonPlace& place, LONG& nextId);
    // The index of the annotation that the member "annotation" names; none when left out.
    std::optional<int> annotationOf(const nlohmann::json& node, const JsonPlace& place) const;
    Dimension readDimension(const nlohmann::json& node, const JsonPlace& place) const;
    SchemeTolerance readSchemeTolerance(const nlohmann::json& node, const JsonPlace& place) const;

    const nlohmann::json& m_root;
    const JsonPlace& m_top;
    PartMarkup m_markup;
    std::unordered_map<std::string, int> m_annotationIds;
};
} // namespace vortell
