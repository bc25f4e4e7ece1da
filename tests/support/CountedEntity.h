// Fake host entities that count their own references. CountedFace and CountedEdge answer
// no query but QueryInterface; tests derive from them and answer the queries they use.
#pragma once

#include <VoPublished.h>

// Gives a fake a reference count that tests can read and set directly. Releasing never deletes the
// object, so it can live on the test's stack and its count can still be read after the code under
// test has let go. When that code balances its references, refs is back at the value it had
// before.
template <class I>
class CountedEntity : public I
{
public:
    // Starts at 1 for the test that made the object; a single outstanding reference taken by other
    // code shows as 2.
    ULONG refs = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (riid != __uuidof(IUnknown) && riid != __uuidof(I))
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<I*>(this);
        // The pointer handed out carries a reference of its own, which the caller has to release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Reaching zero has no effect beyond the number, since the object's lifetime belongs to
    // whoever declared it.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

// The geometry queries fail with E_NOTIMPL and leave their output arguments untouched, so a caller
// has to look at the result before it reads them. A derived fake for a planar face, for example,
// can override GetSurfaceKind and GetPlane and leave the rest failing.
class CountedFace : public CountedEntity<IFace>
{
public:
    STDMETHODIMP GetId(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetBody(IBody**) override { return E_NOTIMPL; }
    STDMETHODIMP GetSurfaceKind(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPlane(double[3], double[3]) override { return E_NOTIMPL; }
    STDMETHODIMP GetCylinder(double[3], double[3], double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCone(double[3], double[3], double*, double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetSphere(double[3], double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTorus(double[3], double[3], double*, double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetRevolutionAxis(double[3], double[3]) override { return E_NOTIMPL; }
    STDMETHODIMP GetArea(double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetLoopCount(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetLoop(LONG, ILoop**) override { return E_NOTIMPL; }
    STDMETHODIMP GetEdgeCount(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetEdge(LONG, IEdge**) override { return E_NOTIMPL; }
};

// Works as CountedFace does, for edges: a query that a derived class does not override reports
// failure and writes nothing, so code that depends on it takes its error path.
class CountedEdge : public CountedEntity<IEdge>
{
public:
    STDMETHODIMP GetId(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetBody(IBody**) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurveKind(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetEndPoints(double[3], double[3]) override { return E_NOTIMPL; }
    STDMETHODIMP GetParamRange(double*, double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPointAt(double, double[3]) override { return E_NOTIMPL; }
    STDMETHODIMP GetCircle(double[3], double[3], double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFaceCount(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFace(LONG, IFace**) override { return E_NOTIMPL; }
    STDMETHODIMP GetCoedgeCount(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCoedge(LONG, ICoedge**) override { return E_NOTIMPL; }
};
