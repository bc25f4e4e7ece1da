/*
 * Builds ids from the different interfaces of a FakeEntity and checks what makes two ids equal and
 * how many references they hold. An id pairs an entity type with the IUnknown identity of the
 * object, and both parts take part in comparison. The fake's counter shows each reference taken by
 * construction, copying, assignment and getEntity, and its release at the end of a scope.
 */
#include "FakeEntity.h"

#include <QELEntityId.h>

#include <gtest/gtest.h>

namespace
{
TEST(QELEntityIdTest, IdsThroughDifferentInterfacesOfOneFaceAreEqual)
{
    FakeEntity entity;
    const QELEntityId viaFace(static_cast<IFace*>(&entity));
    const QELEntityId viaEntity(static_cast<IEntity*>(&entity), QELEntityId::EntityFace);
    // Same object as the two ids above, but with another type, which is enough to make it unequal.
    const QELEntityId asEdge(static_cast<IEntity*>(&entity), QELEntityId::EntityEdge);

    EXPECT_TRUE(viaFace == viaEntity);
    EXPECT_FALSE(viaFace == asEdge);
    EXPECT_EQ(viaFace.GetEntityType(), QELEntityId::EntityFace);
    EXPECT_EQ(asEdge.GetEntityType(), QELEntityId::EntityEdge);
    // The id was given an IEntity pointer yet holds the IUnknown identity, which is why it can
    // equal an id made from IFace.
    EXPECT_EQ(viaEntity.getEntity().p, entity.identity());
}

TEST(QELEntityIdTest, AnnotationIdsHaveTheirOwnType)
{
    FakeEntity entity;
    const QELEntityId annotation(static_cast<IAnnotation*>(&entity));
    EXPECT_EQ(annotation.GetEntityType(), QELEntityId::EntityAnnotation);
    EXPECT_EQ(annotation.getEntity().p, entity.identity());
}

TEST(QELEntityIdTest, DefaultAndNullIdsHaveNoIdentity)
{
    const QELEntityId first;
    const QELEntityId second;
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.GetEntityType(), QELEntityId::EntityNone);
    EXPECT_EQ(first.getEntity().p, nullptr);

    // The cast selects the face constructor. The id keeps the face type even without an object, so
    // it differs from a default id, whose type is EntityNone.
    const QELEntityId nullFace(static_cast<IFace*>(nullptr));
    EXPECT_EQ(nullFace.GetEntityType(), QELEntityId::EntityFace);
    EXPECT_EQ(nullFace.getEntity().p, nullptr);
    EXPECT_FALSE(nullFace == first);
}

TEST(QELEntityIdTest, AnIdHoldsExactlyOneReferenceForItsLife)
{
    FakeEntity entity;
    {
        const QELEntityId id(static_cast<IFace*>(&entity));
        // Exactly one remains after construction, so a reference taken while looking up the
        // identity must not be left over.
        EXPECT_EQ(entity.refs(), 1u);
        {
            const QELEntityId copy(id);
            EXPECT_EQ(entity.refs(), 2u);
            EXPECT_TRUE(copy == id);
        }
        EXPECT_EQ(entity.refs(), 1u);
        {
            // getEntity hands out a counted pointer, which adds a second reference until held goes
            // out of scope.
            const CComPtr<IUnknown> held = id.getEntity();
            EXPECT_EQ(entity.refs(), 2u);
        }
        EXPECT_EQ(entity.refs(), 1u);
    }
    EXPECT_EQ(entity.refs(), 0u);
}

TEST(QELEntityIdTest, AssignmentTakesTheSourceAndReleasesTheOldIdentity)
{
    FakeEntity oldEntity;
    FakeEntity newEntity;
    QELEntityId target(static_cast<IFace*>(&oldEntity));
    const QELEntityId source(static_cast<IEntity*>(&newEntity), QELEntityId::EntityEdge);

    target = source;
    EXPECT_EQ(oldEntity.refs(), 0u);
    // One reference is held by source and one by target.
    EXPECT_EQ(newEntity.refs(), 2u);
    EXPECT_TRUE(target == source);

    const QELEntityId& itself = target;
    // Self-assignment must end with the count it began with: 2 stays 2.
    target = itself;
    EXPECT_EQ(newEntity.refs(), 2u);

    // Assigning an empty id is how a target lets go of its entity; the remaining reference is the
    // one in source.
    target = QELEntityId();
    EXPECT_EQ(newEntity.refs(), 1u);
    EXPECT_EQ(target.getEntity().p, nullptr);
    EXPECT_EQ(target.GetEntityType(), QELEntityId::EntityNone);
}
} // namespace
