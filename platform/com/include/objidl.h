// Streams and persistent objects: how a container saves an object's state into a
// stream of bytes and gives it back. Only the members the system uses are declared.
#pragma once

#include <objbase.h>

// Seek origins of IStream::Seek.
#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

union LARGE_INTEGER
{
    LONGLONG QuadPart;
};
union ULARGE_INTEGER
{
    ULONGLONG QuadPart;
};

// Bytes read and written in order from a current position.
interface ISequentialStream : public IUnknown
{
    // Reads up to size bytes; fewer (S_OK, *read telling how many) at the end of the
    // stream. read may be null.
    STDMETHOD(Read)(void* data, ULONG size, ULONG* read) PURE;
    // Writes size bytes at the current position, growing the stream as needed.
    // written may be null.
    STDMETHOD(Write)(const void* data, ULONG size, ULONG* written) PURE;
};

interface IStream : public ISequentialStream
{
    // Moves the current position by move from the origin; a position before the
    // start is refused with STG_E_INVALIDFUNCTION. position may be null.
    STDMETHOD(Seek)(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) PURE;
};

interface IPersist : public IUnknown
{
    STDMETHOD(GetClassID)(CLSID* clsid) PURE;
};

// An object whose state a container keeps in a stream. A new object is given
// either InitNew or Load once, before anything else; a second time is
// E_UNEXPECTED.
interface IPersistStreamInit : public IPersist
{
    // S_OK when the object changed since it was last saved, else S_FALSE.
    STDMETHOD(IsDirty)() PURE;
    STDMETHOD(Load)(IStream* stream) PURE;
    // clearDirty: the saved state becomes the object's clean state.
    STDMETHOD(Save)(IStream* stream, BOOL clearDirty) PURE;
    STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) PURE;
    STDMETHOD(InitNew)() PURE;
};

QEL_DECLARE_UUID(ISequentialStream, "{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");
QEL_DECLARE_UUID(IStream, "{0000000C-0000-0000-C000-000000000046}");
QEL_DECLARE_UUID(IPersist, "{0000010C-0000-0000-C000-000000000046}");
QEL_DECLARE_UUID(IPersistStreamInit, "{7FD52380-4E07-101B-AE2D-08002B2EC713}");

extern "C"
{
    // A stream over memory. Only a new block is supported: global must be null (the
    // stream owns its memory whatever deleteOnRelease says).
    COMBASEAPI HRESULT CreateStreamOnHGlobal(HGLOBAL global, BOOL deleteOnRelease,
                                             IStream** stream);
}
