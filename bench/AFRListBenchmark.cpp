// The feature lists must stay linear for the walks the rules make: reading every index in
// order is one step each, and a membership test without a start index is a hash lookup.
#include <AFRList.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using List = AFRList<const int*, 0, 1, voidkey<const int*>>;

void Fill(List& list, const std::vector<int>& values, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i < last; ++i)
        list.Add(&values[i]);
}

void BM_ReadEveryIndexInOrder(benchmark::State& state)
{
    const std::vector<int> values(state.range(0));
    List list;
    Fill(list, values, 0, values.size());
    for (auto _ : state)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            benchmark::DoNotOptimize(list.GetAt(i));
    }
    state.SetComplexityN(state.range(0));
}

void BM_FindWithoutIndex(benchmark::State& state)
{
    const std::vector<int> values(state.range(0));
    List list;
    Fill(list, values, 0, values.size());
    for (auto _ : state)
    {
        for (const int& value : values)
            benchmark::DoNotOptimize(list.Find(&value, nullptr));
    }
    state.SetComplexityN(state.range(0));
}

// Half of the added list is already present.
void BM_AddListUnique(benchmark::State& state)
{
    const std::vector<int> values(state.range(0) * 3 / 2);
    List other;
    Fill(other, values, values.size() / 3, values.size());
    for (auto _ : state)
    {
        List list;
        Fill(list, values, 0, values.size() * 2 / 3);
        list.AddListUnique(other);
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_ReadEveryIndexInOrder)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_FindWithoutIndex)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_AddListUnique)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

BENCHMARK_MAIN();
