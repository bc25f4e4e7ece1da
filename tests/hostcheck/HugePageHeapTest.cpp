// The settings the program starts again with: its own, unless huge pages were already asked
// for or refused, a library is preloaded or malloc is not glibc's, and never at the cost of
// settings given before, nor by cutting settings that do not fit. Only a check of a large part
// file, or a command that may open one, starts again at all.
#include <HugePageHeap.h>
#include <TempFolder.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
    char tunables[256];
    const bool restart =
        HugePageTunables(GetParam().current, GetParam().preload, GetParam().glibcMalloc, tunables);
    EXPECT_EQ(restart ? std::optional<std::string>(tunables) : std::nullopt, GetParam().expected);
}

constexpr const char* kOwn = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";
// Fits the test's room alone, but not after the program's own settings.
const std::string kLong = "glibc.malloc.arena_max=" + std::string(200, '1');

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
                      TunablesCase{nullptr, nullptr, false, std::nullopt},
                      TunablesCase{kLong.c_str(), nullptr, true, std::nullopt}));

struct CommandCase
{
    const char* name;
    std::vector<std::string> arguments;
    bool mayGrowLarge;
};

class HeapMayGrowLargeTest : public ::testing::TestWithParam<CommandCase>
{
protected:
    HeapMayGrowLargeTest()
    {
        m_folder.write("small.json", std::string(kLargePartFile - 1, ' '));
        m_folder.write("large.json", std::string(kLargePartFile, ' '));
    }

    test::TempFolder m_folder{"qelvane-huge-pages"};
};

TEST_P(HeapMayGrowLargeTest, OnlyACheckOfSmallFilesStaysOnSmallPages)
{
    std::vector<std::string> texts{"qelvane-host"};
    for (const std::string& argument : GetParam().arguments)
        texts.push_back(argument.ends_with(".json") ? (m_folder.path() / argument).string()
                                                    : argument);
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    EXPECT_EQ(HeapMayGrowLarge(argv.data()), GetParam().mayGrowLarge);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HeapMayGrowLargeTest,
    ::testing::Values(CommandCase{"SmallPart", {"check", "small.json"}, false},
                      CommandCase{"LargePart", {"check", "large.json"}, true},
                      CommandCase{"LargePartAfterOptions",
                                  {"check", "--process", "moulded", "--verbose", "large.json"},
                                  true},
                      CommandCase{"MissingPart", {"check", "missing.json"}, false},
                      CommandCase{"CheckWithoutPart", {"check"}, false},
                      CommandCase{"Session", {"session", "small.json"}, true},
                      CommandCase{"NoCommand", {}, true}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });
} // namespace
} // namespace qelvane::host
