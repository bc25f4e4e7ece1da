// The findings of a check run written into the pane's tree window: a group node of the
// failed rules and one of the passed rules, under them a node per rule, and under a failed
// rule a node per finding. Items carry the run's own pointers as item data: a group set for
// group nodes, the rule's set for rule nodes, the finding for finding nodes.
#pragma once

#include "QELResultSetList.h"

#include <afx.h>
#include <atlbase.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

// The node texts' formats: groups take the count of their rules and the count of all rules,
// a failed rule its name, its number of findings and its run count, a passed rule its name
// and its run count twice, a finding its 1-based number.
struct ResultTreeTexts
{
    CString failedGroup;
    CString passedGroup;
    CString failedRule;
    CString passedRule;
    CString finding;
};

// The two group sets the root items point to; they must outlive the tree's items.
using ResultTreeGroups = std::array<std::unique_ptr<QELResultSet>, 2>;

// Empties nothing: the caller clears the tree first. Rules come in the order of their
// severity, lowest first, keeping the run's order among equals; a set without a rule makes no
// node. The first root is selected and expanded. Empty groups without a tree window.
ResultTreeGroups BuildResultTree(HWND tree, const QELResultSetList& sets,
                                 const ResultTreeTexts& texts);

// The pane's status text for the process that made the sets: milling and turning (also
// turning alone) 61600, milling 61599, sheet metal 61601, moulding 7162; 0 when no set has a
// rule of these families.
UINT ResultStatusTextId(const QELResultSetList& sets);

// An item's data, its text and its parent as the tree holds them: 0, an empty text and null
// for an item the tree does not know.
LPARAM ResultItemData(HWND tree, HTREEITEM item);
CString ResultItemText(HWND tree, HTREEITEM item);
HTREEITEM ResultItemParent(HWND tree, HTREEITEM item);

// A node's kind, told by its item data and its parent.
enum class ResultNodeKind
{
    None,
    Group,
    Rule,
    Finding,
};
// With parent, the item's parent found on the way is given back too (null for a group),
// so that a caller needs not ask the tree again. An item under knownRule, a node the caller
// knows to be a rule's, is a finding without a second question.
ResultNodeKind ResultNodeKindOf(HWND tree, HTREEITEM item, HTREEITEM* parent = nullptr,
                                HTREEITEM knownRule = nullptr);

// A node's text without its counts: cut before the last "[" when one stands after the start.
std::wstring_view ResultTextWithoutCounts(std::wstring_view text);

// A rule node as the titles of its findings' tooltips need it: its data and its text
// without its counts. An item the tree does not know reads as data 0 and an empty text.
struct RuleNode
{
    HTREEITEM item = nullptr;
    LPARAM data = 0;
    std::wstring title;
};
RuleNode ReadRuleNode(HWND tree, HTREEITEM rule);

// A finding node read from the tree once, under its rule node: both items' data and the
// finding's tooltip title, "<rule text without its counts> - <finding text>", as the host's
// note takes it. An item the tree does not know reads as data 0 and an empty text.
struct FindingNode
{
    LPARAM ruleData = 0;
    LPARAM findingData = 0;
    CComBSTR title;
};
FindingNode ReadFindingNode(HWND tree, const RuleNode& rule, HTREEITEM finding);
FindingNode ReadFindingNode(HWND tree, HTREEITEM rule, HTREEITEM finding);
