/*
 * Checks how a result set counts runs, owns its findings and passes on their entities, and how the
 * findings themselves copy. Findings are made with new and handed to a set, which destroys them
 * when it goes. A shared counter in CountedResult shows the destructions, and the reference counts
 * of FakeEntity show how long entities are held.
 */
#include "FakeEntity.h"

#include <QELResult.h>
#include <QELResultSet.h>

#include <gtest/gtest.h>

namespace
{
// A finding that counts how often findings of its kind are destroyed.
class CountedResult : public QELResult
{
public:
    explicit CountedResult(int& destroyed, const QELEntityId& entity = QELEntityId())
        : QELResult(entity), m_destroyed(destroyed)
    {
    }
    CountedResult(int& destroyed, const std::vector<QELEntityId>& entities)
        : QELResult(entities), m_destroyed(destroyed)
    {
    }
    // The set deletes findings through a QELResult pointer, so this runs only because the base
    // destructor is virtual.
    ~CountedResult() override { ++m_destroyed; }
    const wchar_t* getMessage() const override { return L"finding"; }

private:
    // A reference, so the counter has to be declared before the set or finding that uses it. It
    // also leaves the class without a copy assignment of its own.
    int& m_destroyed;
};

TEST(QELResultSetTest, AddCountsEveryEntryAndKeepsOnlyFindings)
{
    int destroyed = 0;
    QELResultSet set(static_cast<const CQelRule*>(nullptr));
    // A null entry stands for a run without a finding: it raises the runs to 1 and leaves the
    // results at 0.
    set.add(nullptr);
    EXPECT_EQ(set.getNumRuns(), 1);
    EXPECT_EQ(set.getNumResults(), 0);

    auto* finding = new CountedResult(destroyed);
    // The set owns the finding from here on, so the test must not delete it.
    set.add(finding);
    EXPECT_EQ(set.getNumRuns(), 2);
    EXPECT_EQ(set.getNumResults(), 1);
    EXPECT_EQ(set.getResult(0), finding);

    // Replaces the counted value outright: 2 becomes 7 with no entry added.
    set.SetNumRuns(7);
    EXPECT_EQ(set.getNumRuns(), 7);
}

TEST(QELResultSetTest, GroupAndRuleSetsStartEmpty)
{
    // An invented address that must not be dereferenced. It works because the set is only asked to
    // store it and give it back.
    const auto* rule = reinterpret_cast<const CQelRule*>(0x1000);
    const QELResultSet ruleSet(rule);
    EXPECT_FALSE(ruleSet.isGroup());
    EXPECT_EQ(ruleSet.getRule(), rule);

    const QELResultSet group(true);
    EXPECT_TRUE(group.isGroup());
    EXPECT_EQ(group.getRule(), nullptr);
    EXPECT_EQ(group.getNumRuns(), 0);
    EXPECT_EQ(group.getNumResults(), 0);

    const QELResultSet plain;
    EXPECT_FALSE(plain.isGroup());
}

TEST(QELResultSetTest, DestroyingASetDestroysEachFindingOnce)
{
    int destroyed = 0;
    {
        QELResultSet set(true);
        for (int i = 0; i < 3; ++i)
            set.add(new CountedResult(destroyed));
        // Adds a run but no object, so the expected number of destructions stays 3.
        set.add(nullptr);
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(QELResultSetTest, FindingsKeepTheirEntitiesUntilDestroyed)
{
    FakeEntity first;
    FakeEntity second;
    int destroyed = 0;
    {
        QELResultSet set(true);
        const std::vector<QELEntityId> entities{QELEntityId(static_cast<IFace*>(&first)),
                                                QELEntityId(static_cast<IFace*>(&second))};
        set.add(new CountedResult(destroyed, entities));
        // One reference is in the entities vector and one in the finding's own copy of the ids.
        EXPECT_EQ(first.refs(), 2u);
        EXPECT_EQ(second.refs(), 2u);
        const QELResult* result = set.getResult(0);
        ASSERT_EQ(result->getNumEntities(), 2);
        EXPECT_TRUE(result->getEntity(0) == entities[0]);
        EXPECT_TRUE(result->getEntity(1) == entities[1]);
    }
    EXPECT_EQ(first.refs(), 0u);
    EXPECT_EQ(second.refs(), 0u);
}

TEST(QELResultTest, CopiesCopyTheEntities)
{
    FakeEntity entity;
    int destroyed = 0;
    {
        const CountedResult source(destroyed, QELEntityId(static_cast<IFace*>(&entity)));
        CountedResult target(destroyed, std::vector<QELEntityId>{});
        // The assignment goes through the base class because CountedResult cannot be assigned.
        // Only the base part is copied, and the target keeps its counter.
        static_cast<QELResult&>(target) = source;
        EXPECT_EQ(target.getNumEntities(), 1);
        // One reference each for source and target; the temporary id passed to the constructor has
        // already released its own.
        EXPECT_EQ(entity.refs(), 2u);
        static_cast<QELResult&>(target) = static_cast<const QELResult&>(target);
        EXPECT_EQ(entity.refs(), 2u);
    }
    EXPECT_EQ(entity.refs(), 0u);
}

TEST(QELResultTest, BaseDrawsNothingAndHasNoGraphics)
{
    int destroyed = 0;
    const CountedResult result(destroyed);
    EXPECT_TRUE(result.Display());
    // Filled beforehand, so that a call which cleared or extended the vector would show.
    std::vector<double> graphics{1.0, 2.0};
    EXPECT_FALSE(result.GetGraphicsData(graphics));
    EXPECT_EQ(graphics, (std::vector<double>{1.0, 2.0}));
}
} // namespace
