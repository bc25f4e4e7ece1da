/*
 * Tests the reference counting of CComPtr and CComQIPtr against hand-written COM objects on the
 * stack. Because their Release deletes nothing, the counts can still be read after they fall to
 * zero, which shows a missing or surplus call directly. Triangle has two interfaces and so two
 * IUnknown addresses, of which one is its identity; Circle lacks IColour and serves for failed
 * queries.
 */
#include <atlbase.h>

#include "TestInterfaces.h"

#include <gtest/gtest.h>

#include <utility>

using namespace atltest;

namespace
{
// A COM object on the stack that counts its references. Its identity is its
// IShape part, so its IColour part is an IUnknown pointer that is not its identity.
class Triangle : public IShape, public IColour
{
public:
    // IUnknown is answered with the IShape part, whichever interface the call came through, which
    // is what makes that address the identity. An unknown interface clears the result and adds no
    // reference.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IShape))
            *object = static_cast<IShape*>(this);
        else if (iid == __uuidof(IColour))
            *object = static_cast<IColour*>(this);
        else
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    // Zero deletes nothing, since the object is a local variable of the test.
    ULONG Release() override { return --references; }
    int Corners() override { return 3; }
    int Red() override { return 128; }

    // The cast names one base because a direct conversion to IUnknown would be ambiguous.
    IUnknown* Identity() { return static_cast<IShape*>(this); }

    ULONG references = 0;
};

// An object with a shape but no colour.
class Circle : public IShape
{
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IShape))
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IShape*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    int Corners() override { return 0; }

    ULONG references = 0;
};

TEST(CComQIPtrTest, AnIUnknownPointerHoldsTheIdentityWhateverItIsMadeFrom)
{
    Triangle triangle;
    IColour* colour = &triangle;
    const struct
    {
        const char* what;
        // In the second case colour converts to the IUnknown inside the IColour part, a valid
        // pointer to the object but not its identity. Storing it unchanged would fail the test.
        IUnknown* source;
    } cases[] = {
        {"the identity", triangle.Identity()},
        {"the IUnknown base of IColour", colour},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            CComQIPtr<IUnknown> constructed(c.source);
            CComQIPtr<IUnknown> assigned;
            assigned = c.source;
            EXPECT_EQ(constructed.p, triangle.Identity());
            EXPECT_EQ(assigned.p, triangle.Identity());
            // One reference for each of the two pointers; the reference gained by the query must
            // not be counted twice.
            EXPECT_EQ(triangle.references, 2u);
        }
        EXPECT_EQ(triangle.references, 0u);
    }

    CComPtr<IColour> held(colour);
    // An IColour pointer converts to IUnknown without a cast, so this checks that the constructor
    // still queries for the identity.
    const CComQIPtr<IUnknown> fromDerived(colour);
    const CComQIPtr<IUnknown> fromSmartPointer(held);
    EXPECT_EQ(fromDerived.p, triangle.Identity());
    EXPECT_EQ(fromSmartPointer.p, triangle.Identity());
    EXPECT_TRUE(held.IsEqualObject(fromDerived));
}

TEST(CComQIPtrTest, AFailedQueryLeavesTheDestinationEmptyAndHoldsNothing)
{
    Triangle triangle;
    Circle circle;
    CComQIPtr<IUnused> unused(static_cast<IShape*>(&triangle));
    EXPECT_EQ(unused, nullptr);
    EXPECT_EQ(triangle.references, 0u);

    CComQIPtr<IColour> colour(static_cast<IShape*>(&triangle));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->Red(), 128);
    EXPECT_EQ(triangle.references, 1u);
    // Circle refuses IColour, so the pointer ends up empty: the triangle's count falls from 1 to 0
    // and the circle's stays 0.
    colour = static_cast<IShape*>(&circle);
    EXPECT_EQ(colour, nullptr);
    EXPECT_EQ(triangle.references, 0u) << "the old reference is released";
    EXPECT_EQ(circle.references, 0u);
}

TEST(CComPtrTest, EveryOperationCountsExactly)
{
    Triangle first;
    Circle second;
    CComPtr<IShape> shape(&first);
    EXPECT_EQ(first.references, 1u);
    {
        CComPtr<IShape> copy(shape);
        EXPECT_EQ(first.references, 2u);
        // Assigning the pointer already held must leave the count at 2, with shape and copy as
        // owners.
        copy = copy.p;
        EXPECT_EQ(first.references, 2u) << "assigning the held pointer keeps one reference";
        CComPtr<IShape> moved(std::move(copy));
        EXPECT_EQ(first.references, 2u);
        // The reference to first that moved took over from copy is released, leaving shape's, and
        // second gets its first one.
        moved = &second;
        EXPECT_EQ(first.references, 1u);
        EXPECT_EQ(second.references, 1u);
        CComPtr<IShape> other(shape);
        // Before this line other holds first as well, which makes 2. The move releases that one
        // and passes on the reference to second without counting.
        other = std::move(moved);
        EXPECT_EQ(first.references, 1u);
        EXPECT_EQ(second.references, 1u);
    }
    EXPECT_EQ(second.references, 0u);

    IShape* out = nullptr;
    EXPECT_EQ(shape.CopyTo(&out), S_OK);
    EXPECT_EQ(first.references, 2u);
    out->Release();
    CComPtr<IColour> colour;
    EXPECT_EQ(shape.QueryInterface(&colour), S_OK);
    // The reference from CopyTo was given back, so the two are held by shape and colour.
    EXPECT_EQ(first.references, 2u);
    colour.Release();
    EXPECT_EQ(colour, nullptr);
    shape = nullptr;
    EXPECT_EQ(first.references, 0u);
}
} // namespace
