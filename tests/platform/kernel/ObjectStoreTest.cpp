#include <ObjectStore.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace
{
// Fills its room with its number, and notes its number when destroyed.
template <std::size_t Size>
class Tracked : public CMfgObject
{
public:
    Tracked(int number, std::vector<int>& destroyed) : CMfgObject(number), m_destroyed(destroyed)
    {
        m_fill.fill(number);
    }
    ~Tracked() override { m_destroyed.push_back(GetType()); }

    bool Intact() const
    {
        for (const int value : m_fill)
        {
            if (value != GetType())
                return false;
        }
        return true;
    }

private:
    std::vector<int>& m_destroyed;
    std::array<int, Size> m_fill{};
};

using Small = Tracked<40>;
// Larger than a block of the store.
using Large = Tracked<20000>;

class Throwing : public CMfgObject
{
public:
    Throwing() : CMfgObject(0) { throw std::runtime_error("not made"); }
};

std::vector<int> Numbers(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}
} // namespace

// Enough objects to fill several blocks, a rewind to a mark inside a later block, and as
// many made again in the room given back: the objects before the mark keep what they hold,
// the rewind destroys exactly those made since the mark, and the store destroys the rest
// in the order they were made.
TEST(ObjectStore, RewindDestroysWhatWasMadeSinceTheMarkAndItsRoomIsMadeAgain)
{
    std::vector<int> destroyed;
    {
        ObjectStore store;
        std::vector<const Small*> kept;
        for (int n = 1; n <= 1000; ++n)
            kept.push_back(store.make<Small>(n, destroyed));
        const ObjectStore::Mark mark = store.mark();
        for (int n = 1001; n <= 2500; ++n)
            store.make<Small>(n, destroyed);
        const Large* large = store.make<Large>(2501, destroyed);
        EXPECT_TRUE(large->Intact());

        store.rewind(mark);
        EXPECT_EQ(destroyed, Numbers(1001, 2501));
        EXPECT_EQ(store.objects().size(), 1000U);

        destroyed.clear();
        for (int n = 3001; n <= 4500; ++n)
            store.make<Small>(n, destroyed);
        EXPECT_EQ(store.objects().size(), 2500U);
        for (const Small* object : kept)
            EXPECT_TRUE(object->Intact()) << object->GetType();
        EXPECT_TRUE(destroyed.empty());
    }
    std::vector<int> expected = Numbers(1, 1000);
    const std::vector<int> remade = Numbers(3001, 4500);
    expected.insert(expected.end(), remade.begin(), remade.end());
    EXPECT_EQ(destroyed, expected);
}

// A constructor that throws leaves no object behind, and the store goes on making.
TEST(ObjectStore, AnObjectWhoseConstructorThrowsIsNotKept)
{
    std::vector<int> destroyed;
    {
        ObjectStore store;
        store.make<Small>(1, destroyed);
        EXPECT_THROW(store.make<Throwing>(), std::runtime_error);
        EXPECT_EQ(store.objects().size(), 1U);
        const Small* second = store.make<Small>(2, destroyed);
        EXPECT_TRUE(second->Intact());
        EXPECT_EQ(store.objects().size(), 2U);
    }
    EXPECT_EQ(destroyed, Numbers(1, 2));
}

// A store moved into another hands over its objects: the target's own are destroyed then,
// and the moved ones once, with the target.
TEST(ObjectStore, MovingHandsOverTheObjects)
{
    std::vector<int> destroyed;
    {
        ObjectStore target;
        target.make<Small>(1, destroyed);
        {
            ObjectStore source;
            source.make<Small>(2, destroyed);
            target = std::move(source);
            EXPECT_EQ(destroyed, Numbers(1, 1));
        }
        EXPECT_EQ(destroyed, Numbers(1, 1));
        EXPECT_EQ(target.objects().size(), 1U);
    }
    EXPECT_EQ(destroyed, Numbers(1, 2));
}
