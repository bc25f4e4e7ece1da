// The text form of a registry hive (described in docs/registry-hive.md).
#pragma once

#include "RegistryKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace win32::detail
{
std::string writeHiveText(const RegistryKey& root);
// The hive the text describes, or nothing when the text is malformed.
std::optional<RegistryKey> readHiveText(std::string_view text);
} // namespace win32::detail
