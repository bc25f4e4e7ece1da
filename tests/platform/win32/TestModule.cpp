// A small library that the module tests load and unload.
#include <win32/resources.h>

#include <iterator>

// Keeps a symbol exported even when the build hides symbols by default.
#define TEST_MODULE_API __attribute__((visibility("default")))

extern "C" TEST_MODULE_API int testModuleAnswer()
{
    return 42;
}

// The table and its strings are static, so the returned pointer stays valid until the library is
// unloaded.
extern "C" TEST_MODULE_API const QelvaneResourceTable* QelvaneResources()
{
    static constexpr QelvaneString kStrings[] = {{7, L"from the test module"}};
    static const QelvaneResourceTable table{sizeof(QelvaneResourceTable), kStrings,
                                            std::size(kStrings)};
    return &table;
}
