/*
 * Writes the outcome of a check to a stream as UTF-8 text, one block per result set in the order
 * of the vector, and then a line of totals. WriteReport heads each block with the rule's name and
 * its counts, and hands each finding to WriteFinding, which turns the finding's entities into
 * short labels. Nothing is kept between calls.
 */
#include "ResultReport.h"

#include <win32/utf8.h>

#include <CQelRule.h>
#include <QELEntityId.h>
#include <QELResult.h>

#include <string>

namespace qelvane::hostcheck
{
namespace
{
// A set without a rule, or a rule without a name, still gets a heading, so its counts stay
// readable.
std::string RuleName(const QELResultSet& set)
{
    const CQelRule* rule = set.getRule();
    // Both fallbacks share one test; the rule is dereferenced just in the arm where it is not
    // null.
    if (rule == nullptr || rule->m_name.IsEmpty())
        return rule == nullptr ? "(unnamed rule)"
                               : "rule " + std::to_string(static_cast<int>(rule->m_ruleType));
    return win32::toUtf8(rule->m_name.GetString());
}

// "face 12", "edge 3": the entity's kind and the host's id of it.
std::string EntityLabel(const QELEntityId& id)
{
    const char* kind = id.GetEntityType() == QELEntityId::EntityFace         ? "face"
                       : id.GetEntityType() == QELEntityId::EntityEdge       ? "edge"
                       : id.GetEntityType() == QELEntityId::EntityAnnotation ? "annotation"
                                                                             : "entity";
    const CComPtr<IUnknown> identity = id.getEntity();
    CComPtr<IEntity> entity;
    LONG hostId = 0;
    // The order matters: GetId needs the interface that QueryInterface fills in. A null identity
    // or a failed call leaves the label as the kind alone, such as "face".
    if (identity && SUCCEEDED(identity->QueryInterface(&entity)) &&
        SUCCEEDED(entity->GetId(&hostId)))
        return std::string(kind) + ' ' + std::to_string(hostId);
    return kind;
}

void WriteFinding(std::ostream& out, const QELResult& finding)
{
    // A null message becomes empty text, so the finding keeps its line and its entities.
    const wchar_t* message = finding.getMessage();
    out << "  - " << win32::toUtf8(message != nullptr ? message : L"");
    if (finding.getNumEntities() > 0)
    {
        out << " [";
        for (int i = 0; i < finding.getNumEntities(); ++i)
            out << (i > 0 ? ", " : "") << EntityLabel(finding.getEntity(i));
        out << ']';
    }
    out << '\n';
}
} // namespace

void WriteReport(std::ostream& out, const std::vector<std::unique_ptr<QELResultSet>>& sets)
{
    int failed = 0;
    int examined = 0;
    int rulesWithFindings = 0;
    for (const auto& set : sets)
    {
        const int results = set->getNumResults();
        out << RuleName(*set) << ": " << results << " failed of " << set->getNumRuns()
            << " examined\n";
        for (int i = 0; i < results; ++i)
            if (const QELResult* finding = set->getResult(i))
                WriteFinding(out, *finding);
        failed += results;
        examined += set->getNumRuns();
        rulesWithFindings += results > 0 ? 1 : 0;
    }
    // Two sets with 2 failed of 10 and 0 failed of 5 give "2 rules ran, 1 with findings: 2 failed
    // of 15 examined."
    out << sets.size() << (sets.size() == 1 ? " rule" : " rules") << " ran, " << rulesWithFindings
        << " with findings: " << failed << " failed of " << examined << " examined.\n";
}
} // namespace qelvane::hostcheck
