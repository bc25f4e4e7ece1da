/*
 * Checks that references and the map built on them take and release counts evenly. A counted
 * entity starts at one, so each live reference or map cell adds to that and the count must be back
 * at one when they are gone. The entities are locals declared before their holders, and so outlive
 * them.
 */
#include <CountedEntity.h>

#include <FRENTITYBASEREF.h>
#include <FRMap.h>

#include <gtest/gtest.h>

namespace
{
using EdgeFaceMap = FRMap<FREDGEREF, FRFACEREF, voidkey<FREDGEREF>>;

TEST(FRENTITYBASEREF, ReferencesAreCountedThroughEveryCopy)
{
    CountedFace a;
    CountedFace b;
    {
        FRFACEREF ref(&a);
        EXPECT_EQ(a.refs, 2u);
        FRFACEREF copy(ref);
        EXPECT_EQ(a.refs, 3u);
        // Assigning through this alias is a self-assignment, which must leave the count at 3.
        const FRFACEREF& itself = copy;
        copy = itself;
        EXPECT_EQ(a.refs, 3u);
        // The temporary has gone by the end of the statement, leaving b with its own count plus
        // the one from copy.
        copy = FRFACEREF(&b);
        EXPECT_EQ(a.refs, 2u);
        EXPECT_EQ(b.refs, 2u);
        EXPECT_EQ(copy.GetEntity(), &b);
        EXPECT_EQ(copy.GetKey(), &b);

        FRFACEREF empty;
        empty = ref;
        EXPECT_EQ(a.refs, 3u);
        empty = FRFACEREF();
        EXPECT_EQ(a.refs, 2u);
        EXPECT_EQ(empty.GetEntity(), nullptr);
    }
    EXPECT_EQ(a.refs, 1u);
    EXPECT_EQ(b.refs, 1u);
}

TEST(FRENTITYBASEREF, EqualWhenHoldingTheSameEntity)
{
    CountedEdge edge;
    CountedEdge other;
    const FREDGEREF first(&edge);
    const FREDGEREF second(&edge);
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first != second);
    EXPECT_TRUE(first != FREDGEREF(&other));
    EXPECT_TRUE(FREDGEREF() == FREDGEREF(nullptr));

    const voidkey<FREDGEREF> key;
    EXPECT_EQ(key(first), key(second));
    EXPECT_EQ(key(first), static_cast<const void*>(&edge));
    EXPECT_EQ(edge.refs, 3u) << "the key's copy is released";
}

TEST(FRMap, AnEdgeAlreadyPresentKeepsItsCell)
{
    CountedEdge edge;
    CountedEdge other;
    CountedFace face;
    EdgeFaceMap map;
    EXPECT_EQ(map.Lookup(FREDGEREF(&edge)), nullptr);

    // The returned cell is a reference into the map, so assigning to it sets the stored face
    // without another lookup.
    FRFACEREF& cell = map.GetOrAdd(FREDGEREF(&edge));
    EXPECT_EQ(cell.GetEntity(), nullptr);
    cell = FRFACEREF(&face);
    FRFACEREF& again = map.GetOrAdd(FREDGEREF(&edge));
    EXPECT_EQ(&again, &cell);
    EXPECT_EQ(map.GetCount(), 1);

    map.GetOrAdd(FREDGEREF(&other));
    EXPECT_EQ(map.GetCount(), 2);
    const auto* node = map.Lookup(FREDGEREF(&edge));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->value.GetEntity(), &face);
    EXPECT_EQ(node->key.GetEntity(), &edge);
    // An edge added without a face is found, with a null reference as its value.
    EXPECT_EQ(map.Lookup(FREDGEREF(&other))->value.GetEntity(), nullptr);
}

TEST(FRMap, RemovingReleasesEveryEdgeAndFace)
{
    CountedEdge edge;
    CountedFace face;
    {
        EdgeFaceMap map;
        map.GetOrAdd(FREDGEREF(&edge)) = FRFACEREF(&face);
        EXPECT_EQ(edge.refs, 2u);
        EXPECT_EQ(face.refs, 2u);
        map.RemoveAll();
        EXPECT_EQ(edge.refs, 1u);
        EXPECT_EQ(face.refs, 1u);
        EXPECT_EQ(map.GetCount(), 0);
        EXPECT_EQ(map.Lookup(FREDGEREF(&edge)), nullptr);

        // Filled again so that this time the map's destructor has to release both entities.
        map.GetOrAdd(FREDGEREF(&edge)) = FRFACEREF(&face);
    }
    EXPECT_EQ(edge.refs, 1u);
    EXPECT_EQ(face.refs, 1u);
}
} // namespace
