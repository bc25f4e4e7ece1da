// A rule of the staged mirelok, made by its getRule and registered as the rule engine
// registers it, run on process documents.
#pragma once

#include "LoadedMirelok.h"

#include <QELDocument.h>
#include <QELResultSet.h>

#include <gtest/gtest.h>

#include <memory>

inline std::unique_ptr<CQelRule> RegisteredRule(LoadedMirelok& mirelok, QELRuleType_e id)
{
    CQelRule* created = nullptr;
    EXPECT_EQ(mirelok.getRule(id, &created), 0);
    std::unique_ptr<CQelRule> rule(created);
    if (rule)
    {
        rule->initializeParamStorage();
        rule->updateRule(0, 0);
        rule->m_active = true;
    }
    return rule;
}

// The rule's execute on the document, which must answer 0.
inline std::unique_ptr<QELResultSet> RunRule(const CQelRule& rule, const QELDocument* document)
{
    auto results = std::make_unique<QELResultSet>(&rule);
    QELResultSet* set = results.get();
    EXPECT_EQ(rule.execute(document, set), 0);
    return results;
}
