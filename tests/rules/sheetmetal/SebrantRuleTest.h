// A rule of the loaded sheet-metal library, made by its getRule and registered as the rule
// engine registers it (parameters, unit codes, active flag), run over process documents;
// and the suite fixture that loads the library once, as the engine loads it for a run.
#pragma once

#include "LoadedSebrant.h"

#include <QELDocument.h>
#include <QELResult.h>
#include <QELResultSet.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RegisteredRule
{
public:
    RegisteredRule(LoadedSebrant& library, QELRuleType_e id, LONG lengthUnit = 0)
        : m_library(library)
    {
        CQelRule* created = nullptr;
        EXPECT_EQ(library.getRule(id, &created), 0) << id;
        m_rule.reset(created);
        if (!m_rule)
            return;
        m_rule->initializeParamStorage();
        m_rule->updateRule(lengthUnit, 0);
        m_rule->m_active = true;
    }

    CQelRule& rule() const { return *m_rule; }
    // The user's limit as setRule hands it over.
    int SetLimit(double value, LONG lengthUnit = 0) const
    {
        CQelRule* pointer = m_rule.get();
        return m_library.setRule(&pointer, 1, &value, lengthUnit, 0);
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
    LoadedSebrant& m_library;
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

class SebrantRuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_sebrant = std::make_unique<LoadedSebrant>(); }
    static void TearDownTestSuite() { s_sebrant.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_sebrant->IsLoaded());
        s_sebrant->setDecPlaces(2, 2);
        s_sebrant->setMaxDrillSize(0.0);
    }

    static RegisteredRule Register(QELRuleType_e id, LONG lengthUnit = 0)
    {
        return RegisteredRule(*s_sebrant, id, lengthUnit);
    }

    static inline std::unique_ptr<LoadedSebrant> s_sebrant;
};
