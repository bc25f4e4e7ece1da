// Rays cast at the perforated plate: building the plate body's ray tree on the first cast at
// an opened part, a ray down onto the plate's corner (/0, which meets the top face) or up out
// of the first hole as the tool-access rule casts it (/1); and casting rays at a built tree,
// one down each hole, one down the solid beside it and one up out of it. The build also
// reports the heap the first cast keeps (tree_bytes) and the allocations it makes
// (tree_allocs).
#include "PerforatedPlate.h"
#include "TempFolder.h"

#include <VoPublished.h>
#include <atlbase.h>
#include <vortell/HostStart.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_allocations{0};

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    ++g_allocations;
    return p;
}

void Free(void* p) noexcept
{
    if (p == nullptr)
        return;
    g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

// Counted, so that what the host's libraries keep of the heap can be read.
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Free(p);
}
void operator delete[](void* p) noexcept
{
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Free(p);
}

namespace
{
// As the plate file lays the holes out.
constexpr double kPitch = 0.01;
constexpr double kThickness = 0.008;

qelvane::test::TempFolder& Scratch()
{
    static qelvane::test::TempFolder folder{"qelvane-bench-raytree"};
    return folder;
}

const std::filesystem::path& PlateFile(int holes)
{
    static std::map<int, std::filesystem::path> files;
    std::filesystem::path& path = files[holes];
    if (path.empty())
    {
        path = Scratch().path() / ("plate-" + std::to_string(holes) + ".json");
        std::ofstream(path, std::ios::binary) << qelvane::test::PerforatedPlatePart(holes);
    }
    return path;
}

class OpenPlate
{
public:
    explicit OpenPlate(int holes)
    {
        if (FAILED(CreateVortellApplication(&m_application)) ||
            FAILED(m_application->OpenPart(PlateFile(holes).wstring().c_str(), &m_document)))
            throw std::runtime_error("the plate cannot be opened");
        CComQIPtr<IVoPartDoc> part(m_document);
        if (!part || FAILED(part->GetBody(0, &m_body)))
            throw std::runtime_error("the plate has no body");
    }

    ~OpenPlate()
    {
        m_body.Release();
        m_application->CloseDocument(m_document);
        m_document.Release();
        m_application.Release();
    }

    OpenPlate(const OpenPlate&) = delete;
    OpenPlate& operator=(const OpenPlate&) = delete;

    LONG Cast(const std::vector<double>& bases, const std::vector<double>& directions,
              double radius)
    {
        IBody* bodies[] = {m_body.p};
        LONG hits = 0;
        if (m_document->CastRays(bodies, 1, bases.data(), directions.data(),
                                 static_cast<LONG>(bases.size() / 3), voRayAllHits, radius, 1e-6,
                                 &hits) != S_OK)
            throw std::runtime_error("the rays cannot be cast");
        return hits;
    }

private:
    CComPtr<IVortell> m_application;
    CComPtr<IModelDoc2> m_document;
    CComPtr<IBody> m_body;
};

void BM_BuildRayTree(benchmark::State& state)
{
    const int holes = static_cast<int>(state.range(0));
    const bool outOfHole = state.range(1) == 1;
    const std::vector<double> base = outOfHole
                                         ? std::vector<double>{kPitch / 2, kPitch / 2, kThickness}
                                         : std::vector<double>{0.0, 0.0, 1.0};
    const std::vector<double> direction{0.0, 0.0, outOfHole ? 1.0 : -1.0};
    long long bytes = 0;
    long long allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            OpenPlate plate(holes);
            const long long bytesBefore = g_liveBytes;
            const long long allocationsBefore = g_allocations;
            state.ResumeTiming();
            benchmark::DoNotOptimize(plate.Cast(base, direction, 0.0));
            state.PauseTiming();
            bytes = g_liveBytes - bytesBefore;
            allocations = g_allocations - allocationsBefore;
        }
        state.ResumeTiming();
    }
    state.counters["tree_bytes"] = static_cast<double>(bytes);
    state.counters["tree_allocs"] = static_cast<double>(allocations);
}

void BM_CastRays(benchmark::State& state)
{
    const int holes = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(std::ceil(std::sqrt(holes)));
    std::vector<double> bases;
    std::vector<double> downs;
    std::vector<double> ups;
    for (int i = 0; i < holes; ++i)
    {
        const double x = (i % rows + 0.5) * kPitch;
        const double y = (i / rows + 0.5) * kPitch;
        for (const double dx : {0.0, kPitch / 2})
        {
            bases.insert(bases.end(), {x + dx, y, 1.0});
            downs.insert(downs.end(), {0.0, 0.0, -1.0});
        }
    }
    std::vector<double> tops;
    for (int i = 0; i < holes; ++i)
    {
        tops.insert(tops.end(), {(i % rows + 0.5) * kPitch, (i / rows + 0.5) * kPitch, kThickness});
        ups.insert(ups.end(), {0.0, 0.0, 1.0});
    }
    OpenPlate plate(holes);
    plate.Cast({0.0, 0.0, 1.0}, {0.0, 0.0, -1.0}, 0.0);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(plate.Cast(bases, downs, 1e-5));
        benchmark::DoNotOptimize(plate.Cast(tops, ups, 1e-4));
    }
    state.SetItemsProcessed(state.iterations() * holes * 3);
}

// Opening the plate is not timed but takes long: a fixed count of builds.
BENCHMARK(BM_BuildRayTree)
    ->ArgsProduct({{1000}, {0, 1}})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRayTree)
    ->ArgsProduct({{10000}, {0, 1}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRayTree)
    ->ArgsProduct({{50000}, {0, 1}})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CastRays)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
