// The result tree's part of a check: the add-in fills the tree view with a run's findings,
// then each finding is chosen in turn as a person clicks it (made visible, its rectangle
// asked, hit, selected). Every step must cost the same however many findings there are.
#include <commctrl.h>
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kRules = 10;

HTREEITEM Insert(HWND tree, HTREEITEM parent, const wchar_t* text)
{
    TVINSERTSTRUCTW request{};
    request.hParent = parent;
    request.hInsertAfter = TVI_LAST;
    request.item.mask = TVIF_TEXT;
    request.item.pszText = const_cast<LPWSTR>(text);
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&request)));
}

// Two groups; the findings spread over the rules of the first.
std::vector<HTREEITEM> Fill(HWND tree, int findings)
{
    const HTREEITEM failed = Insert(tree, TVI_ROOT, L"Failed rules");
    Insert(tree, TVI_ROOT, L"Passed rules");
    std::vector<HTREEITEM> items;
    items.reserve(static_cast<std::size_t>(findings));
    for (int rule = 0; rule < kRules; ++rule)
    {
        const HTREEITEM ruleItem = Insert(tree, failed, L"Hole depth to diameter ratio");
        for (int i = rule; i < findings; i += kRules)
            items.push_back(Insert(tree, ruleItem, L"Instance [1]"));
    }
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(failed));
    return items;
}

void Choose(HWND tree, HTREEITEM item)
{
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    if (SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)) == 0)
        return;
    TVHITTESTINFO hit{POINT{rect.left + 2, rect.top + 2}, 0, nullptr};
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hit.hItem));
}

void FillAndChoose(benchmark::State& state, bool paint)
{
    InitCommonControls();
    const HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400,
                                        nullptr, nullptr, nullptr, nullptr);
    const int findings = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        const HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"",
                                          WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT,
                                          0, 0, 280, 380, parent, nullptr, nullptr, nullptr);
        for (const HTREEITEM item : Fill(tree, findings))
        {
            Choose(tree, item);
            if (paint)
                UpdateWindow(tree);
        }
        DestroyWindow(tree);
    }
    DestroyWindow(parent);
    state.SetComplexityN(state.range(0));
}

void BM_FillAndChooseEveryFinding(benchmark::State& state)
{
    FillAndChoose(state, false);
}

// As the pane shows it: the tree paints what each choice changed before the next one.
void BM_FillAndChooseEveryFindingPainted(benchmark::State& state)
{
    FillAndChoose(state, true);
}
} // namespace

BENCHMARK(BM_FillAndChooseEveryFinding)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FillAndChooseEveryFindingPainted)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
