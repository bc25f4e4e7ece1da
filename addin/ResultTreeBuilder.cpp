/*
 * Turns result sets into tree items and reads such items back. BuildResultTree sorts the sets,
 * counts them and inserts two group roots, the rules below them and the findings below failed
 * rules, storing raw pointers as item data. The reading functions work from the window alone: an
 * item's depth tells its kind, and its text supplies tooltip titles. Since the tree owns none of
 * the objects, the sets and the returned groups must live as long as the items are used.
 */
#include "ResultTreeBuilder.h"

#include <CQelRule.h>
#include <QELResult.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace
{
constexpr int kFailedImage = 0;
constexpr int kPassedImage = 1;
// State images are counted from 1, as index 0 means no image; the macro shifts the index into the
// state bits, giving 0x1000.
constexpr UINT kFirstStateImage = INDEXTOSTATEIMAGEMASK(1);

constexpr UINT kMillingAndTurningText = 61600;
constexpr UINT kMillingText = 61599;
constexpr UINT kSheetMetalText = 61601;
constexpr UINT kMouldingText = 7162;

// TVI_LAST makes the order of calls the order on screen. The tree copies the text, so callers may
// reuse one string for all items; the cast only satisfies the structure's writable pointer. Null
// when the insertion fails.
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

constexpr int kItemTextRoom = 1024;

// Reads an item's data, and its text into room for kItemTextRoom characters; the text's
// length.
int ReadItem(HWND tree, HTREEITEM item, wchar_t* text, LPARAM& data)
{
    // The tree ends the text it copies; a failed read leaves the text empty.
    text[0] = L'\0';
    TVITEMW read{};
    read.mask = TVIF_TEXT | TVIF_PARAM;
    read.hItem = item;
    read.pszText = text;
    // The room includes the ending zero, so a longer text is cut to 1023 characters.
    read.cchTextMax = kItemTextRoom;
    data = SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)) ? read.lParam : 0;
    return static_cast<int>(std::wcslen(text));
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

    // Sorts a copy, so the caller's order stays. A set without a rule counts as severity 0:
    // severities 3, 1, 3 and no rule come out as no rule, 1, 3, 3, with the two 3s in run order.
    // The list must hold no null set, as the comparison dereferences each one.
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
    // Sets without a rule count here but in neither group: of five sets, one without a rule and
    // two with findings, both groups show 2 and 5.
    const int all = static_cast<int>(sorted.size());

    // Made before the roots, whose item data is their address. Returning the array moves the
    // pointers but not the sets, so the addresses stay valid.
    groups[0] = std::make_unique<QELResultSet>(true);
    groups[1] = std::make_unique<QELResultSet>(true);
    CString text;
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
            // The format comes from the caller and must take a string and two integers in this
            // order, as Format cannot check it.
            text.Format(texts.failedRule.GetString(), rule->m_name.GetString(), findings, runs);
            const HTREEITEM ruleItem = Insert(tree, failedRoot, text, kFailedImage, data);
            for (int i = 0; i < findings; ++i)
            {
                text.Format(texts.finding.GetString(), i + 1);
                Insert(tree, ruleItem, text, kFailedImage,
                       reinterpret_cast<LPARAM>(set->getResult(i)));
            }
        }
        else
        {
            // A rule that never ran shows its bare name instead of zero counts.
            if (runs != 0)
                text.Format(texts.passedRule.GetString(), rule->m_name.GetString(), runs, runs);
            else
                text = rule->m_name;
            Insert(tree, passedRoot, text, kPassedImage, data);
        }
    }

    // Done last, because a node without children cannot be expanded.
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
    // Gathers all families before choosing, so the order of the sets does not matter: rules 1003
    // and 3002 give the milling and turning text. Both ends of a range belong to it, and null sets
    // are skipped.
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

LPARAM ResultItemData(HWND tree, HTREEITEM item)
{
    TVITEMW read{};
    read.mask = TVIF_PARAM;
    read.hItem = item;
    return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)) ? read.lParam : 0;
}

CString ResultItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[kItemTextRoom];
    LPARAM data = 0;
    const int length = ReadItem(tree, item, text, data);
    return CString(text, length);
}

HTREEITEM ResultItemParent(HWND tree, HTREEITEM item)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
}

// Tells the kind by depth: no parent is a group, a parent without a parent makes a rule, anything
// deeper is a finding.
ResultNodeKind ResultNodeKindOf(HWND tree, HTREEITEM item, HTREEITEM* parent, HTREEITEM knownRule)
{
    if (parent != nullptr)
        *parent = nullptr;
    if (tree == nullptr || item == nullptr)
        return ResultNodeKind::None;
    const HTREEITEM above = ResultItemParent(tree, item);
    if (parent != nullptr)
        *parent = above;
    if (above == nullptr)
        return ResultNodeKind::Group;
    // The parent is not null at this point, so the default null knownRule can never match.
    if (above == knownRule)
        return ResultNodeKind::Finding;
    return ResultItemParent(tree, above) == nullptr ? ResultNodeKind::Rule
                                                    : ResultNodeKind::Finding;
}

// "Depth [2/9]" gives "Depth " with its trailing space, while "[2]" stays whole because its
// bracket is at the start. The result is a view into the caller's text and lives no longer than
// that.
std::wstring_view ResultTextWithoutCounts(std::wstring_view text)
{
    const std::size_t bracket = text.rfind(L'[');
    return bracket != std::wstring_view::npos && bracket > 0 ? text.substr(0, bracket) : text;
}

RuleNode ReadRuleNode(HWND tree, HTREEITEM rule)
{
    wchar_t text[kItemTextRoom];
    RuleNode node;
    node.item = rule;
    const int length = ReadItem(tree, rule, text, node.data);
    // The view points into the local buffer, so the title must be stored as a string of its own.
    node.title = ResultTextWithoutCounts({text, static_cast<std::size_t>(length)});
    return node;
}

// rule.title must not exceed 1024 characters, the room kept for it in the buffer; ReadRuleNode
// gives at most 1023.
FindingNode ReadFindingNode(HWND tree, const RuleNode& rule, HTREEITEM finding)
{
    constexpr wchar_t kSeparator[] = L" - ";
    constexpr int kSeparatorLength = static_cast<int>(std::size(kSeparator)) - 1;
    // Both texts go into one buffer: a finding is chosen for every click in the pane.
    wchar_t buffer[kItemTextRoom + kSeparatorLength + kItemTextRoom];
    FindingNode node;
    node.ruleData = rule.data;
    int length = static_cast<int>(rule.title.size());
    std::wmemcpy(buffer, rule.title.data(), rule.title.size());
    std::wmemcpy(buffer + length, kSeparator, kSeparatorLength);
    length += kSeparatorLength;
    // The finding's text is read straight behind the separator: after a title of 10 characters it
    // starts at index 13 and still has its full room.
    length += ReadItem(tree, finding, buffer + length, node.findingData);
    node.title = CComBSTR(length, buffer);
    return node;
}

// For several findings of one rule, read the rule node once and use the other overload, which
// saves a read of the rule item each time.
FindingNode ReadFindingNode(HWND tree, HTREEITEM rule, HTREEITEM finding)
{
    return ReadFindingNode(tree, ReadRuleNode(tree, rule), finding);
}
