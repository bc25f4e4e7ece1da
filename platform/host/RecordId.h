// The ids a part file gives faces and edges: strings, or integers that stand
// for their decimal text.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vortell
{
// The id's text; nothing when the value is neither a non-empty string nor an integer.
inline std::optional<std::string> RecordIdText(const nlohmann::json& id)
{
    if (id.is_string())
    {
        const auto& text = id.get_ref<const std::string&>();
        if (!text.empty())
            return text;
    }
    else if (id.is_number_unsigned())
        return std::to_string(id.get<std::uint64_t>());
    else if (id.is_number_integer())
        return std::to_string(id.get<std::int64_t>());
    return std::nullopt;
}
} // namespace vortell
