/*
 * Checks SAFEARRAYs of texts, numbers and variants: how elements go in and out, how bounds and
 * memory order relate, and who owns what after a copy. A unique_ptr with its own deleter holds the
 * arrays, so they are destroyed when a test ends or an assertion leaves it early. Texts and arrays
 * are freed or emptied before their copies are read, which makes shared storage show.
 */
#include <atlbase.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct ArrayDeleter
{
    // Destroying the array also frees the texts or variants in it. The result is dropped, so a
    // locked array would stay allocated unnoticed.
    void operator()(SAFEARRAY* array) const { SafeArrayDestroy(array); }
};
using Array = std::unique_ptr<SAFEARRAY, ArrayDeleter>;

TEST(SafeArrayTest, TextElementsAreCopiedInAndOut)
{
    Array texts(SafeArrayCreateVector(VT_BSTR, 0, 6));
    ASSERT_NE(nullptr, texts);
    CComBSTR path(L"Lang/english/Qelvane.chm");
    LONG index = 1;
    // A BSTR is passed as the pointer itself; the numbers and variants further down are passed by
    // address.
    ASSERT_EQ(S_OK, SafeArrayPutElement(texts.get(), &index, path.m_str));
    path.Empty(); // the array holds its own copy

    BSTR read = nullptr;
    // The caller receives a copy and has to free it.
    ASSERT_EQ(S_OK, SafeArrayGetElement(texts.get(), &index, &read));
    EXPECT_STREQ(L"Lang/english/Qelvane.chm", read);
    SysFreeString(read);

    index = 3; // never set: a null text
    ASSERT_EQ(S_OK, SafeArrayGetElement(texts.get(), &index, &read));
    EXPECT_EQ(nullptr, read);

    // The six elements have indexes 0 to 5, so these are the nearest ones outside on either side.
    for (LONG outside : {-1, 6})
    {
        EXPECT_EQ(DISP_E_BADINDEX, SafeArrayGetElement(texts.get(), &outside, &read));
        EXPECT_EQ(DISP_E_BADINDEX, SafeArrayPutElement(texts.get(), &outside, path.m_str));
    }
    VARTYPE type = VT_EMPTY;
    ASSERT_EQ(S_OK, SafeArrayGetVartype(texts.get(), &type));
    EXPECT_EQ(VT_BSTR, type);
}

// Dimensions count from 1, leftmost first; indexes are given rightmost first,
// and the rightmost index varies fastest in memory.
TEST(SafeArrayTest, TwoDimensionsKeepTheirBoundsAndOrder)
{
    // A bound is a count followed by a lower bound: {3, 10} ends at 10 + 3 - 1 = 12.
    SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 10}}; // rows 1..2, columns 10..12
    Array grid(SafeArrayCreate(VT_I4, 2, bounds));
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(2u, SafeArrayGetDim(grid.get()));
    LONG low = 0;
    LONG high = 0;
    ASSERT_EQ(S_OK, SafeArrayGetLBound(grid.get(), 1, &low));
    ASSERT_EQ(S_OK, SafeArrayGetUBound(grid.get(), 1, &high));
    EXPECT_EQ(1, low);
    EXPECT_EQ(2, high);
    ASSERT_EQ(S_OK, SafeArrayGetLBound(grid.get(), 2, &low));
    ASSERT_EQ(S_OK, SafeArrayGetUBound(grid.get(), 2, &high));
    EXPECT_EQ(10, low);
    EXPECT_EQ(12, high);
    EXPECT_EQ(DISP_E_BADINDEX, SafeArrayGetLBound(grid.get(), 3, &low));

    for (LONG row = 1; row <= 2; ++row)
        for (LONG column = 10; column <= 12; ++column)
        {
            // The column comes first because indexes are given rightmost first.
            LONG indexes[2] = {column, row};
            // The value tells its place: row 2, column 10 gives 210.
            LONG value = row * 100 + column;
            ASSERT_EQ(S_OK, SafeArrayPutElement(grid.get(), indexes, &value));
        }
    LONG* data = nullptr;
    // Access locks the array until SafeArrayUnaccessData; the data pointer is for use between the
    // two.
    ASSERT_EQ(S_OK, SafeArrayAccessData(grid.get(), reinterpret_cast<void**>(&data)));
    EXPECT_EQ(110, data[0]);
    EXPECT_EQ(111, data[1]);
    // Each row takes three places, so row 2 starts at data[3] and its last column is data[5].
    EXPECT_EQ(210, data[3]);
    EXPECT_EQ(212, data[5]);
    // The refusal leaves the array whole, so the unique_ptr still owns it and can destroy it once
    // unlocked.
    EXPECT_EQ(DISP_E_ARRAYISLOCKED, SafeArrayDestroy(grid.get()));
    ASSERT_EQ(S_OK, SafeArrayUnaccessData(grid.get()));
    // The one lock is already undone, so there is none left to give back.
    EXPECT_EQ(E_UNEXPECTED, SafeArrayUnaccessData(grid.get()));
}

TEST(SafeArrayTest, CopiesAreDeepAndVariantsOwnTheirValues)
{
    Array values(SafeArrayCreateVector(VT_VARIANT, 0, 2));
    ASSERT_NE(nullptr, values);
    CComVariant text(L"first");
    LONG index = 0;
    ASSERT_EQ(S_OK, SafeArrayPutElement(values.get(), &index, &text));
    CComVariant number(LONG{2});
    index = 1;
    ASSERT_EQ(S_OK, SafeArrayPutElement(values.get(), &index, &number));

    SAFEARRAY* raw = nullptr;
    ASSERT_EQ(S_OK, SafeArrayCopy(values.get(), &raw));
    Array copy(raw);
    // Destroys the source before the copy is read, so a text shared between them would already be
    // freed.
    values.reset(); // the copy stands alone

    CComVariant read;
    index = 0;
    ASSERT_EQ(S_OK, SafeArrayGetElement(copy.get(), &index, &read));
    EXPECT_EQ(VT_BSTR, read.vt);
    EXPECT_STREQ(L"first", read.bstrVal);

    // A variant holding the array owns it.
    CComVariant holder;
    holder.vt = VT_ARRAY | VT_VARIANT;
    // The unique_ptr gives up the array here, as the variant's destructor will destroy it.
    holder.parray = copy.release();
    CComVariant duplicate(holder);
    // Both variants destroy their array at the end of the test, so sharing one would destroy it
    // twice.
    EXPECT_NE(holder.parray, duplicate.parray);
}

TEST(SafeArrayTest, RefusesTypesItCannotHold)
{
    EXPECT_EQ(nullptr, SafeArrayCreateVector(VT_EMPTY, 0, 1));
    EXPECT_EQ(nullptr, SafeArrayCreateVector(VT_VARIANT | VT_BYREF, 0, 1));
    SAFEARRAYBOUND bound{1, 0};
    // The bound is valid; it is the count of zero dimensions that is refused.
    EXPECT_EQ(nullptr, SafeArrayCreate(VT_I4, 0, &bound));
}
} // namespace
