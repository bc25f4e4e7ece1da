// The result tree's items chosen in the pane: highlighting of findings, zoom, and the
// context menu's state.
#include "QELEntityHighlighter.h"
#include "QELResultClient.h"
#include "ResultTreeBuilder.h"

#include <QELResult.h>
#include <QELResultSet.h>
#include <VoDisplay.h>
#include <commctrl.h>

#include <utility>

namespace
{
// Items travel through the control's interface as 64-bit numbers; this turns one back into a tree
// handle, and 0 becomes null, which the callers here refuse.
HTREEITEM ItemOf(LONGLONG item)
{
    return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(item));
}

// Gives a value another for a scope and puts it back when the scope ends, however it
// ends: a choice made inside another ends before it.
template <typename T>
class Restore
{
public:
    // The old value is moved out, not copied, and the object referred to has to outlive this
    // guard.
    Restore(T& value, T replacement)
        : m_value(value), m_saved(std::exchange(value, std::move(replacement)))
    {
    }
    ~Restore() { m_value = std::move(m_saved); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_value;
    T m_saved;
};

} // namespace

// The pointer read from the tree is only compared, not followed, so one that belongs to no shown
// set yields null. A match returns shared ownership, which keeps the set alive while the caller
// uses it.
std::shared_ptr<QELResultSet> QELResultClient::OwningSet(const QELResultSet* set) const
{
    for (const auto& shown : m_results)
        if (shown.get() == set)
            return shown;
    return nullptr;
}

void QELResultClient::SelectResultItem(LONGLONG value)
{
    const HTREEITEM item = ItemOf(value);
    const HWND tree = TreeWindow();
    if (item == nullptr || tree == nullptr || !m_highlighter)
        return;
    ChosenItem chosen;
    chosen.item = item;
    chosen.tree = tree;
    // A tree item means something only in the window it came from, so a rule read from an earlier
    // tree window does not count.
    const bool ruleRead = m_lastRule && m_lastRule->tree == tree;
    chosen.kind =
        ResultNodeKindOf(tree, item, &chosen.parent, ruleRead ? m_lastRule->node.item : nullptr);
    LPARAM ruleData = 0;
    if (chosen.kind == ResultNodeKind::Finding)
    {
        // Choosing two findings under one rule and then one under another reads a rule node twice,
        // not three times: the second finding has the same parent as the first.
        if (!ruleRead || m_lastRule->node.item != chosen.parent)
            m_lastRule = ReadRule{tree, ReadRuleNode(tree, chosen.parent)};
        // The rule's data comes with the title of the finding's tooltip, shown next.
        FindingNode node = ReadFindingNode(tree, m_lastRule->node, item);
        ruleData = node.ruleData;
        chosen.data = node.findingData;
        chosen.title = std::move(node.title);
    }
    else if (chosen.kind != ResultNodeKind::None)
        chosen.data = ResultItemData(tree, item);
    // Kind and data are copied out first, because the next statement moves chosen into m_chosen.
    const ResultNodeKind kind = chosen.kind;
    const LPARAM data = chosen.data;
    // BuildTooltipText recognises the item through m_chosen and takes its tree, data and title
    // from there, so the guard has to live until the switch is done.
    const Restore<std::optional<ChosenItem>> choosing(m_chosen, std::move(chosen));
    switch (kind)
    {
    case ResultNodeKind::Finding:
        // BuildTooltipText returns at once while a note is pinned, so the pin of the previous
        // finding has to go before the new tooltip is asked for.
        m_tooltipPinned = 0;
        m_highlighter->HighlightResult(OwningSet(reinterpret_cast<const QELResultSet*>(ruleData)),
                                       reinterpret_cast<QELResult*>(data), false);
        m_highlighter->RefreshTooltip(value, true);
        break;
    case ResultNodeKind::Rule:
    case ResultNodeKind::Group:
        m_tooltipPinned = 0;
        m_highlighter->UnhighlightResult(reinterpret_cast<const QELResultSet*>(data));
        m_highlighter->RefreshTooltip(value, false);
        break;
    // An item of no known kind leaves the highlighting and a pinned note as they are.
    case ResultNodeKind::None:
        break;
    }
}

// For an item that is no finding nothing new is highlighted, but the view is still fitted to
// whatever is selected in the active document.
void QELResultClient::ZoomToResultItem(LONGLONG value)
{
    const HTREEITEM item = ItemOf(value);
    const HWND tree = TreeWindow();
    if (item == nullptr || tree == nullptr)
        return;
    // The set comes from the data of the parent, the rule node, and the finding from the item's
    // own. The last argument is true here and false when a finding is merely chosen.
    if (ResultNodeKindOf(tree, item) == ResultNodeKind::Finding && m_highlighter)
        m_highlighter->HighlightResult(OwningSet(reinterpret_cast<const QELResultSet*>(
                                           ResultItemData(tree, ResultItemParent(tree, item)))),
                                       reinterpret_cast<QELResult*>(ResultItemData(tree, item)),
                                       true);
    CComPtr<IModelDoc2> document;
    if (m_host)
        m_host->GetActiveDocument(&document);
    if (CComQIPtr<IVoDocumentDisplay> display = document.p)
        display->ZoomToSelection();
}

// With valid arguments greyZoom is written for every item, and is true only in view 3, the
// outdated one. showMenu is written for findings alone; for other nodes the caller's value stands.
void QELResultClient::GetContextMenuState(LONGLONG value, bool busy, VARIANT_BOOL* showMenu,
                                          VARIANT_BOOL* greyZoom)
{
    const HTREEITEM item = ItemOf(value);
    const HWND tree = TreeWindow();
    if (item == nullptr || tree == nullptr || showMenu == nullptr || greyZoom == nullptr)
        return;
    *greyZoom = GetActiveView() == 3 ? VARIANT_TRUE : VARIANT_FALSE;
    if (ResultNodeKindOf(tree, item) == ResultNodeKind::Finding)
    {
        // The menu needs a finding with at least one entity and a document that is not busy.
        const auto* finding = reinterpret_cast<const QELResult*>(ResultItemData(tree, item));
        *showMenu = finding != nullptr && finding->getNumEntities() > 0 && !busy ? VARIANT_TRUE
                                                                                 : VARIANT_FALSE;
    }
}
