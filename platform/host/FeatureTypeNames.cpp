/*
 * Converts each distinct UTF-8 name to a wide string on first request and hands out that same
 * string afterwards.
 */
#include "FeatureTypeNames.h"

#include <win32/utf8.h>

#include <memory>

namespace vortell::reading
{
TypeName FeatureTypeNames::shared(std::string_view text)
{
    if (const auto found = m_names.find(text); found != m_names.end())
        return found->second;
    auto name = std::make_shared<const std::wstring>(win32::fromUtf8(text));
    m_names.emplace(text, name);
    return name;
}
} // namespace vortell::reading
