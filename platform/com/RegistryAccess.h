// The registry as the runtime reads and writes its records: default and named
// text values of keys below a root.
#pragma once

#include <windows.h>

#include <guiddef.h>

#include <optional>
#include <string>

namespace com::detail
{
// A text value; null name for the key's default value. Nothing when the key or
// value is missing or is not text.
std::optional<std::wstring> ReadText(HKEY root, const std::wstring& key, LPCWSTR name = nullptr);
// Creates the key as needed; false when it cannot be created or written.
bool WriteText(HKEY root, const std::wstring& key, LPCWSTR name, const std::wstring& text);
bool KeyExists(HKEY root, const std::wstring& key);
// The name of the sub-key at index; empty when there is none.
std::wstring SubkeyAt(HKEY root, const std::wstring& key, DWORD index);
// Deletes the key with everything below it; true also when it did not exist.
bool DeleteTree(HKEY root, const std::wstring& key);
std::wstring GuidText(REFGUID guid);
} // namespace com::detail
