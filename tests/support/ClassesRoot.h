// HKEY_CLASSES_ROOT as tests read it, through the registry calls themselves and
// independently of the code under test.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace qelvane::test
{
// A text value; null name for the default value. Nothing when the key or the
// value is missing.
std::optional<std::wstring> classesRootText(const std::wstring& key, LPCWSTR name = nullptr);

bool classesRootKeyExists(const std::wstring& key);

// Every key below HKEY_CLASSES_ROOT (or below key) with its text values, one
// line per key ("path") and per value ("path: name=text", "@" for the default
// value), sorted.
std::vector<std::wstring> classesRootLines(const std::wstring& key = L"");
} // namespace qelvane::test
