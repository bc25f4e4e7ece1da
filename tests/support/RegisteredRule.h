// A rule of a loaded rule library, made by its getRule and registered as the rule engine
// registers it, then run over a document.
#pragma once

#include "LoadedRuleLibrary.h"

#include <QELDocument.h>
#include <QELResult.h>
#include <QELResultSet.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A new rule of the id from the library's getRule, registered as the rule engine registers
// it: parameters, unit codes, active flag. Null when the library has no rule of the id.
inline std::unique_ptr<CQelRule> RegisterRule(LoadedRuleLibrary& library, QELRuleType_e id,
                                              LONG lengthUnit = 0, LONG angleUnit = 0)
{
    CQelRule* created = nullptr;
    EXPECT_EQ(library.getRule(id, &created), 0) << id;
    std::unique_ptr<CQelRule> rule(created);
    if (!rule)
        return rule;
    rule->initializeParamStorage();
    rule->updateRule(lengthUnit, angleUnit);
    rule->m_active = true;
    return rule;
}

class RegisteredRule
{
public:
    RegisteredRule(LoadedRuleLibrary& library, QELRuleType_e id, LONG lengthUnit = 0,
                   LONG angleUnit = 0)
        : m_library(library), m_rule(RegisterRule(library, id, lengthUnit, angleUnit))
    {
    }

    CQelRule& rule() const { return *m_rule; }
    // The user's limits as setRule hands them over.
    int SetLimits(std::vector<double> values, LONG lengthUnit = 0, LONG angleUnit = 0) const
    {
        CQelRule* pointer = m_rule.get();
        return m_library.setRule(&pointer, static_cast<int>(values.size()), values.data(),
                                 lengthUnit, angleUnit);
    }

    std::unique_ptr<QELResultSet> Run(const QELDocument& document, LONG expected = 0) const
    {
        auto results = std::make_unique<QELResultSet>(m_rule.get());
        const QELDocument* examined = &document;
        QELResultSet* set = results.get();
        EXPECT_EQ(m_rule->execute(examined, set), expected);
        return results;
    }

private:
    LoadedRuleLibrary& m_library;
    std::unique_ptr<CQelRule> m_rule;
};

inline std::vector<std::wstring> Messages(const QELResultSet& results)
{
    std::vector<std::wstring> messages;
    for (int i = 0; i < results.getNumResults(); ++i)
        messages.emplace_back(results.getResult(i)->getMessage());
    return messages;
}

// The entities of a finding, in order.
inline std::vector<QELEntityId> EntitiesOf(const QELResult& finding)
{
    std::vector<QELEntityId> entities;
    for (int i = 0; i < finding.getNumEntities(); ++i)
        entities.push_back(finding.getEntity(i));
    return entities;
}
