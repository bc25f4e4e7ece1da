/*
 * Exercises CComObject together with CComPtr and CComQIPtr on a small class with two interfaces.
 * CreateInstance yields an object with a count of zero, a smart pointer takes the first reference,
 * and the last Release runs FinalRelease and the destructor. The object reports these steps to
 * counters in the fixture, so a test can still read them after the object is gone, while the
 * reference count is read through a raw pointer that holds no reference.
 */
#include <atlbase.h>
#include <atlcom.h>

#include "TestInterfaces.h"

#include <gtest/gtest.h>

using namespace atltest;

namespace
{
// Kept outside the object, because the destruction it counts ends the object itself.
struct Lifetime
{
    int constructed = 0;
    int finalReleased = 0;
    int destroyed = 0;
};

// Both interfaces bring their own IUnknown base, so one object has two different interface
// addresses and identity has to come from QueryInterface.
class Square : public CComObjectRootEx<CComSingleThreadModel>, public IShape, public IColour
{
public:
    // The first entry also answers for IUnknown, so the order of the entries decides the identity
    // pointer.
    BEGIN_COM_MAP(Square)
    COM_INTERFACE_ENTRY(IShape)
    COM_INTERFACE_ENTRY(IColour)
    END_COM_MAP()

    HRESULT FinalConstruct()
    {
        // Counted before the result is chosen, so a construction that is made to fail is counted
        // as well.
        ++s_lifetime->constructed;
        return s_failConstruct ? E_FAIL : S_OK;
    }
    void FinalRelease() { ++s_lifetime->finalReleased; }
    ~Square() { ++s_lifetime->destroyed; }

    int Corners() override { return 4; }
    int Red() override { return 255; }

    // Static because CreateInstance passes nothing to the new object. It must point to a Lifetime
    // whenever a Square is made or destroyed.
    static inline Lifetime* s_lifetime = nullptr;
    static inline bool s_failConstruct = false;

    ULONG Count() const { return m_dwRef; }
};

class ComObjectTest : public testing::Test
{
protected:
    ComObjectTest() { Square::s_lifetime = &m_lifetime; }
    // Smart pointers local to a test body are gone by now, so their squares have already reported
    // their destruction. Resetting the failure switch keeps it from reaching the next test.
    ~ComObjectTest() override
    {
        Square::s_lifetime = nullptr;
        Square::s_failConstruct = false;
    }

    // A new square with one reference held by the returned pointer.
    CComPtr<IShape> MakeSquare(CComObject<Square>** raw = nullptr)
    {
        CComObject<Square>* object = nullptr;
        EXPECT_EQ(S_OK, CComObject<Square>::CreateInstance(&object));
        EXPECT_EQ(0u, object->Count());
        if (raw)
            *raw = object;
        // Raises the count from 0 to 1. The pointer handed out through raw is not counted and is
        // valid just as long as some reference remains.
        return CComPtr<IShape>(object);
    }

    Lifetime m_lifetime;
};

TEST_F(ComObjectTest, CreateInstanceStartsAtZeroAndRunsFinalConstruct)
{
    CComObject<Square>* object = nullptr;
    ASSERT_EQ(S_OK, CComObject<Square>::CreateInstance(&object));
    EXPECT_EQ(1, m_lifetime.constructed);
    EXPECT_EQ(0u, object->Count());
    EXPECT_EQ(1u, object->AddRef());
    EXPECT_EQ(0u, object->Release());
    EXPECT_EQ(1, m_lifetime.finalReleased);
    EXPECT_EQ(1, m_lifetime.destroyed);
}

TEST_F(ComObjectTest, FailedFinalConstructDestroysTheObject)
{
    Square::s_failConstruct = true;
    // Starts from a non-null value, so the null check below proves that a failed CreateInstance
    // clears the pointer.
    CComObject<Square>* object = reinterpret_cast<CComObject<Square>*>(1);
    EXPECT_EQ(E_FAIL, CComObject<Square>::CreateInstance(&object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(1, m_lifetime.destroyed);
}

TEST_F(ComObjectTest, IdentityIsTheSameFromEitherInterface)
{
    CComObject<Square>* raw = nullptr;
    CComPtr<IShape> shape = MakeSquare(&raw);
    CComQIPtr<IColour> colour(shape);
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(255, colour->Red());
    // The interface addresses differ, yet both queries for IUnknown below must return the same
    // pointer.
    EXPECT_NE(static_cast<void*>(shape.p), static_cast<void*>(colour.p));

    CComPtr<IUnknown> fromShape;
    CComPtr<IUnknown> fromColour;
    ASSERT_EQ(S_OK, shape.QueryInterface(&fromShape));
    ASSERT_EQ(S_OK, colour.QueryInterface(&fromColour));
    EXPECT_EQ(fromShape.p, fromColour.p);
    EXPECT_EQ(fromShape.p, raw->GetUnknown());
    EXPECT_TRUE(shape.IsEqualObject(colour));
    // One reference each for shape, colour, fromShape and fromColour; the comparison leaves none
    // behind.
    EXPECT_EQ(4u, raw->Count());
}

TEST_F(ComObjectTest, CountsRiseAndFallExactlyAndZeroDestroys)
{
    CComObject<Square>* raw = nullptr;
    {
        CComPtr<IShape> shape = MakeSquare(&raw);
        EXPECT_EQ(1u, raw->Count());
        {
            CComPtr<IShape> copy = shape;
            CComQIPtr<IColour> colour = shape;
            CComPtr<IColour> moved = std::move(colour);
            EXPECT_EQ(nullptr, colour);
            // Held by shape, copy and moved, as the move emptied colour without counting. CopyTo
            // makes it 4, the explicit Release 3, and the end of the scope leaves shape's 1.
            EXPECT_EQ(3u, raw->Count());
            IShape* out = nullptr;
            EXPECT_EQ(S_OK, copy.CopyTo(&out));
            EXPECT_EQ(4u, raw->Count());
            out->Release();
        }
        EXPECT_EQ(1u, raw->Count());
        EXPECT_EQ(0, m_lifetime.destroyed);
    }
    EXPECT_EQ(1, m_lifetime.finalReleased);
    EXPECT_EQ(1, m_lifetime.destroyed);
}

TEST_F(ComObjectTest, UnknownInterfaceGivesNoInterfaceAndNoReference)
{
    CComObject<Square>* raw = nullptr;
    CComPtr<IShape> shape = MakeSquare(&raw);
    CComPtr<IUnused> unused;
    EXPECT_EQ(E_NOINTERFACE, shape.QueryInterface(&unused));
    EXPECT_EQ(nullptr, unused);
    CComQIPtr<IUnused> queried(shape);
    EXPECT_TRUE(!queried);
    EXPECT_EQ(1u, raw->Count());
    EXPECT_EQ(E_POINTER, shape->QueryInterface(__uuidof(IShape), nullptr));
}

TEST_F(ComObjectTest, AttachAndDetachMoveOwnershipWithoutCounting)
{
    CComObject<Square>* raw = nullptr;
    CComPtr<IShape> shape = MakeSquare(&raw);
    // Detach gives up the pointer without a Release, so the reference has to be taken over by
    // Attach or it would leak.
    IShape* detached = shape.Detach();
    EXPECT_EQ(nullptr, shape);
    EXPECT_EQ(1u, raw->Count());

    CComPtr<IShape> other;
    other.Attach(detached);
    EXPECT_EQ(1u, raw->Count());
    EXPECT_EQ(detached, other);

    other = nullptr;
    EXPECT_EQ(1, m_lifetime.destroyed);
}

TEST_F(ComObjectTest, AssignmentReleasesTheOldObject)
{
    CComPtr<IShape> first = MakeSquare();
    CComPtr<IShape> second = MakeSquare();
    // Drops the only reference to the first square. The second is now held twice, and the later
    // assignments, including one of a pointer to itself, must not destroy it.
    first = second;
    EXPECT_EQ(1, m_lifetime.destroyed);
    EXPECT_EQ(first, second.p);
    first = first.p;
    EXPECT_EQ(1, m_lifetime.destroyed);
    CComQIPtr<IColour> colour;
    colour = first;
    colour = second.p;
    EXPECT_EQ(1, m_lifetime.destroyed);
}

TEST_F(ComObjectTest, EmptyPointersCompareWithNull)
{
    CComPtr<IShape> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty != nullptr);
    EXPECT_TRUE(!empty);
    EXPECT_TRUE(empty.IsEqualObject(nullptr));
    CComPtr<IUnknown> unknown;
    // There is no object to ask, so the call reports E_POINTER instead of calling through null.
    EXPECT_EQ(E_POINTER, empty.QueryInterface(&unknown));
    CComQIPtr<IColour> fromEmpty(empty);
    EXPECT_EQ(nullptr, fromEmpty);
}

#ifndef NDEBUG
// Taking the address is meant for filling an empty pointer, as overwriting a full one would lose
// its reference. The check is an assertion, hence the debug-only test, and it runs in a child
// process that is expected to die.
TEST_F(ComObjectTest, AddressOfAFullPointerAsserts)
{
    CComPtr<IShape> shape = MakeSquare();
    EXPECT_DEATH((void)&shape, "");
}
#endif
} // namespace
