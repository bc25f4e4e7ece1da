/*
 * Implements a COM stream over a byte vector that grows as it is written. Read, Write and Seek
 * share one position, which may lie beyond the end of the bytes. CreateStreamOnHGlobal hands out
 * the object with one reference, and the last Release deletes it.
 */
#include <objidl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace
{
// The bytes of a stream over memory, with its current position.
class MemoryStream final : public IStream
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(ISequentialStream) ||
            iid == __uuidof(IStream))
        {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_count; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because the members are gone after the delete.
        const ULONG count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }

    // A short read is a success: with 10 bytes, position 8 and size 5, it copies 2 and returns
    // S_OK.
    STDMETHODIMP Read(void* data, ULONG size, ULONG* read) override
    {
        if (data == nullptr && size != 0)
            return E_POINTER;
        // The comparison keeps the unsigned subtraction from wrapping when the position is past
        // the end.
        const std::size_t available = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
        const ULONG count = static_cast<ULONG>(std::min<std::size_t>(size, available));
        if (count != 0)
            std::memcpy(data, m_bytes.data() + m_position, count);
        m_position += count;
        if (read != nullptr)
            *read = count;
        return S_OK;
    }

    STDMETHODIMP Write(const void* data, ULONG size, ULONG* written) override
    {
        if (data == nullptr && size != 0)
            return E_POINTER;
        // Grows only when the write passes the end. With 4 bytes and position 6, writing 2 makes 8
        // bytes, and the gap at 4 and 5 is zero.
        if (m_bytes.size() < m_position + size)
            m_bytes.resize(m_position + size);
        if (size != 0)
            std::memcpy(m_bytes.data() + m_position, data, size);
        m_position += size;
        if (written != nullptr)
            *written = size;
        return S_OK;
    }

    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        LONGLONG base = 0;
        switch (origin)
        {
        case STREAM_SEEK_SET:
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<LONGLONG>(m_position);
            break;
        case STREAM_SEEK_END:
            base = static_cast<LONGLONG>(m_bytes.size());
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        const LONGLONG target = base + move.QuadPart;
        // A rejected move leaves the position as it was. A target past the end is accepted, and
        // the bytes grow only at the next Write.
        if (target < 0)
            return STG_E_INVALIDFUNCTION;
        m_position = static_cast<std::size_t>(target);
        if (position != nullptr)
            position->QuadPart = m_position;
        return S_OK;
    }

private:
    // Private, so that the object can end only through Release.
    ~MemoryStream() = default;

    // Starts at 1 for the creator's reference. Only the count is atomic; callers must serialise
    // use of the bytes and position.
    std::atomic<ULONG> m_count{1};
    std::vector<BYTE> m_bytes;
    std::size_t m_position = 0;
};
} // namespace

extern "C" HRESULT CreateStreamOnHGlobal(HGLOBAL global, BOOL, IStream** stream)
{
    if (stream == nullptr)
        return E_POINTER;
    *stream = nullptr;
    // The stream works only on its own memory, so a caller's block is refused.
    if (global != nullptr)
        return E_INVALIDARG;
    *stream = new MemoryStream;
    return S_OK;
}
