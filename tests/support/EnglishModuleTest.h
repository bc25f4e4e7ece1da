// A test suite that holds the staged English language module loaded, as the system loads
// it, for as long as the suite runs.
#pragma once

#include <windows.h>

#include "StagedLanguageModule.h"

#include <gtest/gtest.h>

namespace qelvane::test
{
class EnglishModuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path path = StagedEnglishModule();
        english = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(english, nullptr) << path;
    }
    static void TearDownTestSuite()
    {
        if (english)
            FreeLibrary(english);
        english = nullptr;
    }

    static inline HMODULE english = nullptr;
};
} // namespace qelvane::test
