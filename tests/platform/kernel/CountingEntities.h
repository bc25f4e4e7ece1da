// Host entities that count how often the modeller reads them, for the tests of what the
// modeller wrappers read and when. Queries they do not answer fail with E_NOTIMPL.
#pragma once

#include <CountedEntity.h>
#include <VoPublished.h>

#include <numbers>

// A quarter circle of radius 1 about +z through the origin, from (1, 0, 0) to (0, 1, 0).
class CountingCircleEdge : public CountedEdge
{
public:
    int kindReads = 0;
    int circleReads = 0;

    STDMETHODIMP GetCurveKind(LONG* kind) override
    {
        ++kindReads;
        *kind = voCurveCircle;
        return S_OK;
    }
    STDMETHODIMP GetEndPoints(double start[3], double end[3]) override
    {
        Set(start, 1, 0, 0);
        Set(end, 0, 1, 0);
        return S_OK;
    }
    STDMETHODIMP GetParamRange(double* start, double* end) override
    {
        *start = 0;
        *end = std::numbers::pi / 2;
        return S_OK;
    }
    STDMETHODIMP GetCircle(double centre[3], double normal[3], double* radius) override
    {
        ++circleReads;
        Set(centre, 0, 0, 0);
        Set(normal, 0, 0, 1);
        *radius = 1;
        return S_OK;
    }

private:
    static void Set(double p[3], double x, double y, double z)
    {
        p[0] = x;
        p[1] = y;
        p[2] = z;
    }
};

// The one use of an edge.
class CountingCoedge : public CountedEntity<ICoedge>
{
public:
    explicit CountingCoedge(IEdge* edge) : m_edge(edge) {}

    STDMETHODIMP GetEdge(IEdge** edge) override
    {
        m_edge->AddRef();
        *edge = m_edge;
        return S_OK;
    }
    STDMETHODIMP GetLoop(ILoop**) override { return E_NOTIMPL; }
    STDMETHODIMP GetFace(IFace**) override { return E_NOTIMPL; }
    STDMETHODIMP IsReversed(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetOtherCoedge(ICoedge**) override { return E_NOTIMPL; }

private:
    IEdge* m_edge;
};

// A torus face that counts the reads of its surface's parameters.
class CountingTorusFace : public CountedFace
{
public:
    int parameterReads = 0;

    STDMETHODIMP GetSurfaceKind(LONG* kind) override
    {
        *kind = voSurfaceTorus;
        return S_OK;
    }
    STDMETHODIMP GetTorus(double centre[3], double axis[3], double* major, double* minor) override
    {
        ++parameterReads;
        for (int i = 0; i < 3; ++i)
        {
            centre[i] = 0;
            axis[i] = i == 2 ? 1 : 0;
        }
        *major = 0.02;
        *minor = 0.005;
        return S_OK;
    }
};
