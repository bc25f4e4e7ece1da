/*
 * Checks an indexed pointer list: the order of its elements in both insertion modes, searching
 * from a position, adding without duplicates, refilling after RemoveAll, and the references it
 * holds on interface elements. Elements are told apart by address, so the integers' values do not
 * matter. The counted objects start with one reference and outlive the lists, which sit in inner
 * scopes so that the counts can be read again after the lists are destroyed.
 */
#include <CountedEntity.h>

#include <AFRList.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using IntList = AFRList<int*, 0, 1, voidkey<int*>>;
using FaceList = AFRList<IFace*, 1, 1, voidkey<IFace*>>;

TEST(AFRList, EmptyListHasNothingToFindOrRemove)
{
    IntList list;
    int value = 0;
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.Find(&value, nullptr));
}

// Whatever way the cursor has to travel, every index reads the element added
// at that position, in both insertion modes.
TEST(AFRList, IndexesCountFromTheFirstElementAddedAlongAnyWalk)
{
    // Besides plain walks in both directions, these jump between the ends, approach the middle
    // from either side and read one index twice (6, 6), so a cursor kept from the previous read is
    // exercised on each kind of move.
    const std::vector<std::vector<int>> walks = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
        {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        {0, 11, 0, 11, 5, 6, 4},
        {3, 8, 2, 9, 1, 10, 6, 6, 7, 0},
        {5, 0, 4, 11, 7, 2, 10},
    };
    std::array<int, 12> values{};
    for (bool atHead : {false, true})
    {
        for (const auto& walk : walks)
        {
            IntList list(atHead);
            for (int& value : values)
                list.Add(&value);
            ASSERT_EQ(list.GetCount(), 12);
            for (int index : walk)
                EXPECT_EQ(list.GetAt(index), &values[index])
                    << "index " << index << (atHead ? " at head" : " at tail");
        }
    }
}

TEST(AFRList, CopyKeepsOrderAndInsertionMode)
{
    std::array<int, 6> values{};
    IntList source(true);
    for (int& value : values)
        source.Add(&value);
    IntList copy(source);
    // Adding the first element again is accepted, as Add does not look for duplicates. It must
    // land at index 6: a copy that lost the head mode could put it at the other end. The source
    // still counts six.
    copy.Add(&values[0]);
    ASSERT_EQ(copy.GetCount(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(copy.GetAt(i), &values[i]);
    EXPECT_EQ(copy.GetAt(6), &values[0]);
    EXPECT_EQ(source.GetCount(), 6);
}

TEST(AFRList, FindFromAPositionStopsAtTheFirstMatchAtOrAfterIt)
{
    int a = 0;
    int b = 0;
    int absent = 0;
    IntList list;
    for (int* value : {&a, &b, &a, &b})
        list.Add(value);

    // The list holds a, b, a, b at 0 to 3. From 1 the next a is at 2; from 3 only b is left, so
    // the search fails and the index stays 3.
    int index = 1;
    EXPECT_TRUE(list.Find(&a, &index));
    EXPECT_EQ(index, 2);
    index = 3;
    EXPECT_FALSE(list.Find(&a, &index));
    EXPECT_EQ(index, 3);
    index = 0;
    EXPECT_FALSE(list.Find(&absent, &index));
    EXPECT_EQ(index, 0);
    // Without an index the whole list is searched.
    EXPECT_TRUE(list.Find(&b, nullptr));
    EXPECT_FALSE(list.Find(&absent, nullptr));
}

TEST(AFRList, AddUniqueSkipsKnownElements)
{
    int a = 0;
    int b = 0;
    IntList list;
    EXPECT_TRUE(list.AddUnique(&a));
    EXPECT_FALSE(list.AddUnique(&a));
    IntList other;
    for (int* value : {&b, &a, &b})
        other.Add(value);
    // Of b, a, b only the first b is new: a is already in the list, and the second b has become
    // known through the first.
    list.AddListUnique(other);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), &a);
    EXPECT_EQ(list.GetAt(1), &b);
}

TEST(AFRList, RemoveAllEmptiesTheIndexToo)
{
    int a = 0;
    IntList list;
    list.Add(&a);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.Find(&a, nullptr));
    list.Add(&a);
    EXPECT_EQ(list.GetAt(0), &a);
    EXPECT_TRUE(list.Find(&a, nullptr));
}

// Elements added after a search by key are found by the next one, and a list emptied after a
// search forgets what it held, in both insertion modes.
TEST(AFRList, SearchesByKeySeeEveryAddAndRemoveAll)
{
    int a = 0;
    int b = 0;
    int c = 0;
    for (bool atHead : {false, true})
    {
        SCOPED_TRACE(atHead ? "at head" : "at tail");
        IntList list(atHead);
        list.Add(&a);
        // This search comes before b is added, so any lookup prepared by it must also take in the
        // later element.
        EXPECT_TRUE(list.Find(&a, nullptr));
        EXPECT_FALSE(list.Find(&b, nullptr));
        list.Add(&b);
        EXPECT_TRUE(list.Find(&b, nullptr));
        EXPECT_FALSE(list.AddUnique(&b));
        list.RemoveAll();
        list.Add(&c);
        EXPECT_FALSE(list.Find(&a, nullptr));
        EXPECT_TRUE(list.Find(&c, nullptr));
        // a was in the list before it was emptied, and has to count as new again.
        EXPECT_TRUE(list.AddUnique(&a));
        EXPECT_EQ(list.GetCount(), 2);
    }
}

// A list refilled after RemoveAll reuses the removed elements' nodes: whatever it held
// before, it reads back only the new elements, in order, in both insertion modes.
TEST(AFRList, RefilledListReadsBackOnlyItsNewElements)
{
    std::array<int, 7> values{};
    for (bool atHead : {false, true})
    {
        IntList list(atHead);
        // The refills hold 2, 5, 0, 7 and 4 elements in turn, so the list grows, shrinks and stays
        // empty between rounds. The values before first must not be found, although earlier rounds
        // may have held them.
        for (int first : {5, 2, 7, 0, 3})
        {
            list.RemoveAll();
            for (int i = first; i < 7; ++i)
                list.Add(&values[i]);
            const int count = 7 - first;
            ASSERT_EQ(list.GetCount(), count);
            for (int i = count - 1; i >= 0; --i)
                EXPECT_EQ(list.GetAt(i), &values[first + i]) << "from " << first << " index " << i;
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(list.Find(&values[i], nullptr), i >= first) << "value " << i;
        }
    }
}

TEST(AFRList, ComListHoldsOneReferencePerAddedElement)
{
    CountedFace face;
    CountedFace other;
    {
        FaceList list;
        list.Add(&face);
        list.Add(&face);
        list.Add(nullptr);
        list.Insert(&other);
        // One reference of its own plus one for each of the two adds; the null element needs none.
        EXPECT_EQ(face.refs, 3u);
        EXPECT_EQ(other.refs, 1u) << "Insert takes no reference";
        other.AddRef(); // the list releases what it holds, Insert included

        {
            FaceList copy(list);
            // The copy takes its own reference for each element: two more on face, and one on
            // other, even though other came in by Insert.
            EXPECT_EQ(face.refs, 5u);
            EXPECT_EQ(other.refs, 3u);
            copy = list;
            // Assignment releases the old content and references the new, which balances out at 5.
            EXPECT_EQ(face.refs, 5u);
            const FaceList& itself = copy;
            // Assigning a list to itself must keep both the elements and their references.
            copy = itself;
            EXPECT_EQ(face.refs, 5u);
        }
        EXPECT_EQ(face.refs, 3u);
        EXPECT_EQ(other.refs, 2u);

        list.RemoveAll();
        EXPECT_EQ(face.refs, 1u);
        EXPECT_EQ(other.refs, 1u);
        list.Add(&face);
        list.AddUnique(&face);
        // Only the Add counts here; AddUnique finds face already present and takes no reference.
        EXPECT_EQ(face.refs, 2u);
    }
    EXPECT_EQ(face.refs, 1u);
    EXPECT_EQ(other.refs, 1u);
}

TEST(AFRList, AddListUniqueReferencesOnlyWhatItAdds)
{
    CountedFace kept;
    CountedFace added;
    {
        FaceList list;
        list.Add(&kept);
        FaceList other;
        for (IFace* face :
             {static_cast<IFace*>(&added), static_cast<IFace*>(&kept), static_cast<IFace*>(&added)})
            other.Add(face);
        ASSERT_EQ(kept.refs, 3u);
        ASSERT_EQ(added.refs, 3u);

        list.AddListUnique(other);
        EXPECT_EQ(list.GetCount(), 2);
        // Already in the list, so no new reference. The other element rises by only one, from 3 to
        // 4, although it stands twice in the source list.
        EXPECT_EQ(kept.refs, 3u);
        EXPECT_EQ(added.refs, 4u);
    }
    EXPECT_EQ(kept.refs, 1u);
    EXPECT_EQ(added.refs, 1u);
}

TEST(AFRList, PlainListTakesNoReferences)
{
    CountedFace face;
    {
        // The second template argument is 0 here and 1 in FaceList: with 0, neither adding nor
        // copying touches the reference count.
        AFRList<IFace*, 0, 1, voidkey<IFace*>> list;
        list.Add(&face);
        AFRList<IFace*, 0, 1, voidkey<IFace*>> copy(list);
        EXPECT_EQ(face.refs, 1u);
    }
    EXPECT_EQ(face.refs, 1u);
}
} // namespace
