// A host entity that answers IFace, IEntity and IAnnotation with one identity and
// counts its references, so tests can watch ids take and release them.
#pragma once

#include <VoPublished.h>

// One object stands behind three interface pointers with different addresses, and the single set
// of overrides below serves them all. Tests keep it on the stack, so it has to outlive each id
// that refers to it.
class FakeEntity : public IFace, public IEntity, public IAnnotation
{
public:
    ULONG refs() const { return m_refs; }
    // The step through IFace picks one of several IUnknown bases, since a direct conversion would
    // be ambiguous. QueryInterface gives the same pointer for IID_IUnknown, so tests can compare
    // it with what an id holds.
    IUnknown* identity() { return static_cast<IFace*>(this); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // COM identity needs one IUnknown pointer per object, whichever interface the question
        // comes through.
        if (riid == IID_IUnknown || riid == __uuidof(IFace))
            *object = static_cast<IFace*>(this);
        else if (riid == __uuidof(IEntity))
            *object = static_cast<IEntity*>(this);
        else if (riid == __uuidof(IAnnotation))
            *object = static_cast<IAnnotation*>(this);
        else
        {
            *object = nullptr;
            // A refused interface leaves a null result and an unchanged count.
            return E_NOINTERFACE;
        }
        // The returned pointer carries a reference that the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    // Reaching zero deletes nothing, so refs() can still be read afterwards. The count is
    // unsigned: one Release too many turns 0 into 4294967295.
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }

    // IEntity and IFace
    HRESULT STDMETHODCALLTYPE GetEntityKind(LONG*) override { return E_NOTIMPL; }
    // The stubs fail without writing to their out parameters.
    HRESULT STDMETHODCALLTYPE GetId(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Select(VARIANT_BOOL, IVoSelectionData*, VARIANT_BOOL*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetBody(IBody**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSurfaceKind(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPlane(double[3], double[3]) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCylinder(double[3], double[3], double*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCone(double[3], double[3], double*, double*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetSphere(double[3], double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTorus(double[3], double[3], double*, double*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetRevolutionAxis(double[3], double[3]) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetArea(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetLoopCount(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetLoop(LONG, ILoop**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEdgeCount(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEdge(LONG, IEdge**) override { return E_NOTIMPL; }

    // IAnnotation
    HRESULT STDMETHODCALLTYPE GetAnnotationKind(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDetail(IUnknown**) override { return E_NOTIMPL; }

private:
    // Starts at 0 rather than 1, so that refs() shows just the references taken from outside.
    ULONG m_refs = 0;
};
