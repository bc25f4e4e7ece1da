// The memory stream containers save objects into: writes grow it, reads stop at
// its end, seeks move within it.
#include <objidl.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Returns the new position as the stream reports it. It uses EXPECT because ASSERT cannot be used
// in a function that returns a value.
ULONGLONG Seek(IStream* stream, LONGLONG move, DWORD origin)
{
    ULARGE_INTEGER position{};
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{move}, origin, &position), S_OK);
    return position.QuadPart;
}

TEST(MemoryStream, ReadsBackWhatWasWrittenAndStopsAtTheEnd)
{
    IStream* stream = nullptr;
    // A null handle lets the stream allocate its own memory, and TRUE frees that with the last
    // Release.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write("abcdef", 6, &written), S_OK);
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(Seek(stream, 2, STREAM_SEEK_SET), 2u);
    ASSERT_EQ(stream->Write("XY", 2, nullptr), S_OK);
    // Overwriting at 2 made the content "abXYef" and left the length at 6, so three back from the
    // end is 3.
    EXPECT_EQ(Seek(stream, -3, STREAM_SEEK_END), 3u);

    char text[8] = {};
    ULONG read = 0;
    ASSERT_EQ(stream->Read(text, sizeof(text), &read), S_OK);
    EXPECT_EQ(std::string(text, read), "Yef");
    // At the end a read still succeeds, with a count of 0.
    ASSERT_EQ(stream->Read(text, sizeof(text), &read), S_OK);
    EXPECT_EQ(read, 0u);

    // Writing past the end fills the gap with zeros.
    EXPECT_EQ(Seek(stream, 2, STREAM_SEEK_CUR), 8u);
    // The seek went from 6 to 8, beyond the length; this byte makes the length 9, and three back
    // is 6.
    ASSERT_EQ(stream->Write("!", 1, nullptr), S_OK);
    EXPECT_EQ(Seek(stream, -3, STREAM_SEEK_CUR), 6u);
    ASSERT_EQ(stream->Read(text, sizeof(text), &read), S_OK);
    // The length is given because the expected text begins with nulls.
    EXPECT_EQ(std::string(text, read), std::string("\0\0!", 3));
    stream->Release();
}

TEST(MemoryStream, RefusesPositionsBeforeTheStartAndForeignMemory)
{
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    stream->Write("ab", 2, nullptr);
    ULARGE_INTEGER position{};
    // From position 2 this would lead to -1.
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{-3}, STREAM_SEEK_CUR, &position), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{0}, 7, &position), STG_E_INVALIDFUNCTION);
    // The position is where it was.
    EXPECT_EQ(Seek(stream, 0, STREAM_SEEK_CUR), 2u);
    stream->Release();

    char block[4];
    // Starts non-null, so the check below shows that a failed call clears it.
    IStream* other = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &other), E_INVALIDARG);
    EXPECT_EQ(other, nullptr);
}
} // namespace
