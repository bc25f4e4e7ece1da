// The result tree's tooltips: the host's note beside a tree item with the item's title and,
// for a rule, what it checks, for a finding, its message.
#include "CLangResourceScope.h"
#include "QELResultClient.h"
#include "ResultTreeBuilder.h"

#include <CQelRule.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <afxwin.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
constexpr int kItemOffset = 30;
constexpr int kPassedRuleOffset = 15;
constexpr LONG kLeftEdgeZone = 200;

struct RuleHint
{
    int ruleType;
    UINT text;
};

// What each rule checks, by its type.
constexpr RuleHint kRuleHints[] = {
    {1001, 172},   {1002, 161},   {1003, 168},  {1004, 163},   {1005, 164},   {1006, 173},
    {2001, 166},   {2002, 169},   {2003, 160},  {2004, 165},   {3002, 175},   {3003, 176},
    {4001, 174},   {5001, 61583}, {5002, 7138}, {5003, 61585}, {5004, 61593}, {5005, 185},
    {5006, 61582}, {5007, 168},   {6001, 7160}, {6002, 7161},
};

CString HintOf(int ruleType)
{
    CString text;
    const auto hint =
        std::find_if(std::begin(kRuleHints), std::end(kRuleHints),
                     [ruleType](const RuleHint& h) { return h.ruleType == ruleType; });
    if (hint != std::end(kRuleHints))
    {
        CLangResourceScope scope;
        text.LoadString(hint->text);
    }
    return text;
}

} // namespace

void QELResultClient::BuildTooltipText(LONGLONG itemValue, bool busy, bool findingTooltips)
{
    if (!m_host || itemValue < 0 || m_tooltipPinned != 0 || !m_driver)
        return;
    const bool chosen =
        m_chosen && m_chosen->item == reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(itemValue));
    const HWND tree = chosen ? m_chosen->tree : TreeWindow();
    const HWND parent = tree != nullptr ? GetParent(tree) : nullptr;
    if (parent == nullptr)
        return;
    RECT parentRect{};
    GetWindowRect(parent, &parentRect);
    const auto item = reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(itemValue));
    // The data choosing the item read: the tree is not asked again.
    auto itemData = [&] { return chosen ? m_chosen->data : ResultItemData(tree, item); };

    // The note's texts as the host takes them; an empty body stays null.
    CComBSTR title;
    CComBSTR body;
    // The chosen finding's title goes to the host as choosing it read it.
    BSTR shownTitle = nullptr;
    int offset = kItemOffset;
    if (busy)
    {
        title = m_busyTooltipTitle.GetString();
    }
    else
    {
        HTREEITEM parentItem = chosen ? m_chosen->parent : nullptr;
        switch (chosen ? m_chosen->kind : ResultNodeKindOf(tree, item, &parentItem))
        {
        case ResultNodeKind::Rule:
        {
            const auto* set = reinterpret_cast<const QELResultSet*>(itemData());
            if (set != nullptr && set->getRule() != nullptr)
                body = HintOf(set->getRule()->m_ruleType).GetString();
            if (ResultTextWithoutCounts(ResultItemText(tree, parentItem).GetString()) ==
                ResultTextWithoutCounts(m_passedGroupFormat.GetString()))
                offset = kPassedRuleOffset;
            title = ReadRuleNode(tree, item).title.c_str();
            break;
        }
        case ResultNodeKind::Finding:
        {
            if (!findingTooltips)
                return;
            if (chosen)
                shownTitle = m_chosen->title;
            else
                title = ReadFindingNode(tree, parentItem, item).title;
            const auto* finding = reinterpret_cast<const QELResult*>(itemData());
            const wchar_t* message = finding != nullptr ? finding->getMessage() : nullptr;
            // A message shorter than two characters shows no body.
            if (message != nullptr && message[0] != L'\0' && message[1] != L'\0')
                body = message;
            m_tooltipPinned = 1;
            break;
        }
        case ResultNodeKind::Group:
            title = ResultItemText(tree, item).GetString();
            break;
        case ResultNodeKind::None:
            return;
        }
    }
    if (shownTitle == nullptr)
        shownTitle = title;

    // The item's text, three quarters down.
    RECT textRect{};
    // The item goes in where the rectangle comes back, as the message asks.
    std::memcpy(&textRect, &item, sizeof item);
    if (SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&textRect)) == FALSE)
        return;
    const LONG y = textRect.top + (textRect.bottom - textRect.top) * 3 / 4;
    POINT left{textRect.left, y};
    POINT right{textRect.right, y};
    ClientToScreen(tree, &left);
    ClientToScreen(tree, &right);
    right.x = std::min(right.x, parentRect.right);
    if (left.x > kLeftEdgeZone)
        m_host->ShowPopupNote(left.x - offset, left.y, voNoteLeft, shownTitle, body, nullptr);
    else
        m_host->ShowPopupNote(right.x + offset, right.y, voNoteRight, shownTitle, body, nullptr);
}

void QELResultClient::HideResultTooltip()
{
    if (m_host && m_tooltipPinned == 0)
        m_host->RemovePopupNote();
}
