// The settings the program starts again with: its own, unless huge pages were already asked
// for or refused, a library is preloaded or malloc is not glibc's, and never at the cost of
// settings given before.
#include <HugePageHeap.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qelvane::host
{
namespace
{
struct TunablesCase
{
    const char* current;
    const char* preload;
    bool glibcMalloc;
    std::optional<std::string> expected;
};

class HugePageTunablesTest : public ::testing::TestWithParam<TunablesCase>
{
};

TEST_P(HugePageTunablesTest, KeepsWhatWasGiven)
{
    EXPECT_EQ(HugePageTunables(GetParam().current, GetParam().preload, GetParam().glibcMalloc),
              GetParam().expected);
}

constexpr const char* kOwn = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";

INSTANTIATE_TEST_SUITE_P(
    Cases, HugePageTunablesTest,
    ::testing::Values(TunablesCase{nullptr, nullptr, true, kOwn}, TunablesCase{"", "", true, kOwn},
                      TunablesCase{"glibc.malloc.mmap_threshold=65536", nullptr, true,
                                   std::string(kOwn) + ":glibc.malloc.mmap_threshold=65536"},
                      TunablesCase{"glibc.malloc.hugetlb=0", nullptr, true, std::nullopt},
                      TunablesCase{"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", nullptr, true,
                                   std::nullopt},
                      TunablesCase{nullptr, "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so",
                                   true, std::nullopt},
                      TunablesCase{nullptr, nullptr, false, std::nullopt}));
} // namespace
} // namespace qelvane::host
