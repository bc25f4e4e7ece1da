#include "ResultTreeBuilder.h"

#include <CQelRule.h>
#include <QELResult.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace
{
constexpr int kFailedImage = 0;
constexpr int kPassedImage = 1;
constexpr UINT kFirstStateImage = INDEXTOSTATEIMAGEMASK(1);

constexpr UINT kMillingAndTurningText = 61600;
constexpr UINT kMillingText = 61599;
constexpr UINT kSheetMetalText = 61601;
constexpr UINT kMouldingText = 7162;

// The texts of a rule's findings: each one's number put into the finding pattern. A pattern
// whose one conversion is a plain "%d" is split around it once, so that a rule of many
// findings does not go through the formatter for each; any other pattern is formatted.
class FindingTexts
{
public:
    explicit FindingTexts(const CString& pattern) : m_pattern(pattern)
    {
        // The two parts are views of the kept pattern.
        const std::wstring_view text(m_pattern.GetString());
        const std::size_t conversion = text.find(L'%');
        if (conversion == std::wstring_view::npos || text.substr(conversion, 2) != L"%d" ||
            text.find(L'%', conversion + 2) != std::wstring_view::npos)
            return;
        m_split = true;
        m_before = text.substr(0, conversion);
        m_after = text.substr(conversion + 2);
    }

    FindingTexts(const FindingTexts&) = delete;
    FindingTexts& operator=(const FindingTexts&) = delete;

    void Write(int number, CString& text) const
    {
        if (!m_split)
        {
            text.Format(m_pattern.GetString(), number);
            return;
        }
        char digits[16];
        const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        std::wstring whole;
        whole.reserve(m_before.size() + static_cast<std::size_t>(end - digits) + m_after.size());
        whole.append(m_before);
        whole.append(static_cast<const char*>(digits), end);
        whole.append(m_after);
        text = CString(whole.c_str(), static_cast<int>(whole.size()));
    }

private:
    CString m_pattern;
    bool m_split = false;
    std::wstring_view m_before;
    std::wstring_view m_after;
};

HTREEITEM Insert(HWND tree, HTREEITEM parent, const CString& text, int image, LPARAM data)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText = const_cast<LPWSTR>(text.GetString());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.state = kFirstStateImage;
    insert.item.stateMask = TVIS_STATEIMAGEMASK;
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM ParentOf(HWND tree, HTREEITEM item)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
}

bool InRange(int id, int first, int last)
{
    return id >= first && id <= last;
}
} // namespace

ResultTreeGroups BuildResultTree(HWND tree, const QELResultSetList& sets,
                                 const ResultTreeTexts& texts)
{
    ResultTreeGroups groups;
    if (tree == nullptr || !IsWindow(tree))
        return groups;

    QELResultSetList sorted = sets;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b)
                     {
                         const auto severity = [](const QELResultSet& set)
                         { return set.getRule() != nullptr ? set.getRule()->m_severity : 0; };
                         return severity(*a) < severity(*b);
                     });
    int failed = 0;
    int passed = 0;
    for (const auto& set : sorted)
        if (set->getRule() != nullptr)
            ++(set->getNumResults() > 0 ? failed : passed);
    const int all = static_cast<int>(sorted.size());

    groups[0] = std::make_unique<QELResultSet>(true);
    groups[1] = std::make_unique<QELResultSet>(true);
    CString text;
    const FindingTexts findingTexts(texts.finding);
    text.Format(texts.failedGroup.GetString(), failed, all);
    const HTREEITEM failedRoot =
        Insert(tree, TVI_ROOT, text, kFailedImage, reinterpret_cast<LPARAM>(groups[0].get()));
    text.Format(texts.passedGroup.GetString(), passed, all);
    const HTREEITEM passedRoot =
        Insert(tree, TVI_ROOT, text, kPassedImage, reinterpret_cast<LPARAM>(groups[1].get()));

    for (const auto& set : sorted)
    {
        const CQelRule* rule = set->getRule();
        if (rule == nullptr)
            continue;
        const int findings = set->getNumResults();
        const int runs = set->getNumRuns();
        const auto data = reinterpret_cast<LPARAM>(set.get());
        if (findings > 0)
        {
            text.Format(texts.failedRule.GetString(), rule->m_name.GetString(), findings, runs);
            const HTREEITEM ruleItem = Insert(tree, failedRoot, text, kFailedImage, data);
            for (int i = 0; i < findings; ++i)
            {
                findingTexts.Write(i + 1, text);
                Insert(tree, ruleItem, text, kFailedImage,
                       reinterpret_cast<LPARAM>(set->getResult(i)));
            }
        }
        else
        {
            if (runs != 0)
                text.Format(texts.passedRule.GetString(), rule->m_name.GetString(), runs, runs);
            else
                text = rule->m_name;
            Insert(tree, passedRoot, text, kPassedImage, data);
        }
    }

    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(failedRoot));
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(failedRoot));
    return groups;
}

UINT ResultStatusTextId(const QELResultSetList& sets)
{
    bool milling = false;
    bool turning = false;
    bool sheetMetal = false;
    bool moulding = false;
    for (const auto& set : sets)
    {
        const CQelRule* rule = set ? set->getRule() : nullptr;
        if (rule == nullptr)
            continue;
        const int id = rule->m_ruleType;
        milling = milling || InRange(id, 1001, 1006) || InRange(id, 2001, 2004);
        turning = turning || InRange(id, 3001, 3004);
        sheetMetal = sheetMetal || InRange(id, 5001, 5007);
        moulding = moulding || InRange(id, 6001, 6002);
    }
    // Turning rules run only with the milling rules of a turned part; a list with turning
    // rules alone is still a turned part.
    if (turning)
        return kMillingAndTurningText;
    if (milling)
        return kMillingText;
    if (sheetMetal)
        return kSheetMetalText;
    if (moulding)
        return kMouldingText;
    return 0;
}

ResultNodeKind ResultNodeKindOf(HWND tree, HTREEITEM item, HTREEITEM* parent)
{
    if (parent != nullptr)
        *parent = nullptr;
    if (tree == nullptr || item == nullptr)
        return ResultNodeKind::None;
    const HTREEITEM above = ParentOf(tree, item);
    if (parent != nullptr)
        *parent = above;
    if (above == nullptr)
        return ResultNodeKind::Group;
    return ParentOf(tree, above) == nullptr ? ResultNodeKind::Rule : ResultNodeKind::Finding;
}
