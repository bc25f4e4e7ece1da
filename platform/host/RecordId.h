// The ids a part file gives faces and edges: strings, or integers that stand
// for their decimal text.
#pragma once

#include "ValueReading.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vortell
{
// The id's text; nothing when the value is neither a non-empty string nor an integer.
inline std::optional<std::string> RecordIdText(const nlohmann::json& id)
{
    return reading::RecordIdText(id);
}
} // namespace vortell
