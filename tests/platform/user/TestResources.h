// The test resource module, loaded for the tests that make windows from it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

namespace qelvane::test
{
inline HMODULE testResources()
{
    static HMODULE module = LoadLibraryW(L"" USER_TEST_RESOURCES);
    return module;
}

// Ids of the controls in dialog 100 of the test resources.
enum TestDialog : int
{
    kDialog = 100,
    kLabel = 101,
    kEdit = 10,
    kOne = 20,
    kTwo = 21,
    kThree = 22,
    kPlain = 23,
    kCheck = 30,
    kHidden = 31,
    kDisabled = 32,
    kPicture = 40,
    kMenu = 200,
    kZoom = 300,
    kOther = 301,
    kBitmap = 400,
    kIcon = 500,
    kCursor = 600
};
} // namespace qelvane::test
