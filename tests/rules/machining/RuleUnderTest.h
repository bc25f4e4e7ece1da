// A rule of the staged mirelok, made by its getRule and registered as the rule engine
// registers it, run on process documents.
#pragma once

#include "LoadedMirelok.h"

#include <QELDocument.h>
#include <QELResultSet.h>

#include <gtest/gtest.h>

#include <memory>

// The rule's execute on the document, which must answer 0.
inline std::unique_ptr<QELResultSet> RunRule(const CQelRule& rule, const QELDocument* document)
{
    auto results = std::make_unique<QELResultSet>(&rule);
    QELResultSet* set = results.get();
    EXPECT_EQ(rule.execute(document, set), 0);
    return results;
}
