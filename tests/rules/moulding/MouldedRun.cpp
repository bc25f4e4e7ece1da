/*
 * Opens a moulded part, recognises it and runs single rules over the result. A test builds a
 * RecognisedMouldedPart, gets a rule from RegisteredRule, passes both to RunRule and reads the
 * findings through Messages or EntitiesOf. Failures inside the helpers are reported as non-fatal
 * expectations, so the calling test goes on.
 */
#include "MouldedRun.h"

#include <PellionExports.h>
#include <RecordingRecognizerCallback.h>

#include <gtest/gtest.h>

RecognisedMouldedPart::RecognisedMouldedPart(const nlohmann::json& file) : m_part(file)
{
    CComPtr<IModelDoc2> doc = m_part.document();
    m_document = std::make_unique<QELIMDocument>(doc);
    m_recognizer = std::make_unique<QELIMFeatureRecognizer>(m_part.application());
    QELIMDocument* current = m_document.get();
    qelvane::test::RecordingRecognizerCallback callback;
    EXPECT_EQ(m_recognizer->process(m_part.body(0), current, 0, &callback), 0);
    EXPECT_FALSE(m_recognizer->IsFRExceptionErrorGenerated());
}

std::unique_ptr<CQelRule> RegisteredRule(int ruleId, LONG lengthUnit, std::optional<double> limit)
{
    CQelRule* made = nullptr;
    EXPECT_EQ(getRule(ruleId, &made), 0) << ruleId;
    std::unique_ptr<CQelRule> rule(made);
    // An id without a rule gives an empty pointer here, which the caller must be ready for.
    if (!rule)
        return rule;
    rule->initializeParamStorage();
    rule->updateRule(lengthUnit, 0);
    rule->m_active = true;
    if (limit)
    {
        double value = *limit;
        // Has to come after updateRule, which puts the default limit back. The pointer made still
        // refers to the rule that the unique_ptr owns.
        EXPECT_EQ(setRule(&made, 1, &value, lengthUnit, 0), 0);
    }
    return rule;
}

std::unique_ptr<QELResultSet> RunRule(const CQelRule& rule, const QELDocument& document)
{
    auto results = std::make_unique<QELResultSet>(&rule);
    const QELDocument* examined = &document;
    QELResultSet* set = results.get();
    EXPECT_EQ(rule.execute(examined, set), 0);
    return results;
}

std::vector<std::wstring> Messages(const QELResultSet& results)
{
    std::vector<std::wstring> messages;
    for (int i = 0; i < results.getNumResults(); ++i)
        messages.emplace_back(results.getResult(i)->getMessage());
    return messages;
}

std::vector<QELEntityId> EntitiesOf(const QELResult& finding)
{
    std::vector<QELEntityId> entities;
    for (int i = 0; i < finding.getNumEntities(); ++i)
        entities.push_back(finding.getEntity(i));
    return entities;
}
