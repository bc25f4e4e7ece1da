// A test suite that holds the staged English language module loaded, as the system loads
// it, for as long as the suite runs. Base is the test class it builds on.
#pragma once

#include <windows.h>

#include "StagedLanguageModule.h"

#include <gtest/gtest.h>

namespace qelvane::test
{
template <class Base>
class EnglishModuleTestOn : public Base
{
protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path path = StagedEnglishModule();
        s_english = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(s_english, nullptr) << path;
    }
    static void TearDownTestSuite()
    {
        if (s_english)
            FreeLibrary(s_english);
        s_english = nullptr;
    }

    static inline HMODULE s_english = nullptr;
};

using EnglishModuleTest = EnglishModuleTestOn<testing::Test>;
} // namespace qelvane::test
