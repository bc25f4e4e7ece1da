// The scheme walk: each tolerance of the tolerance scheme answers the interface of its kind.
// Its values are in metres, or radians for an angular size; a value the host does not give
// counts as 0, and there is no near-zero test.
#include "ToleranceCheck.h"
#include "ToleranceWalks.h"

#include <CUnitConvertor.h>
#include <FRAngle.h>

#include <atlbase.h>

#include <cmath>
#include <optional>

namespace
{
constexpr int kLengthKind = 1;
constexpr LONG kMetres = 2;
constexpr LONG kMillimetres = 0;

double InMillimetres(double metres)
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(metres, kLengthKind, kMetres,
                                                           kMillimetres);
}

template <class Interface>
bool Answers(IUnknown* object)
{
    CComQIPtr<Interface> answer(object);
    return answer != nullptr;
}

// An angle, or may be one: a chamfer given by a distance and an angle (or whose form the
// host does not give), a cone, a countersink or the angle between two features.
bool IsAngularSize(IUnknown* size)
{
    if (CComQIPtr<IVoSizedChamfer> chamfer(size); chamfer)
    {
        LONG form = voChamferDistanceAngle;
        if (FAILED(chamfer->GetChamferForm(&form)))
            form = voChamferDistanceAngle;
        return form == voChamferDistanceAngle;
    }
    return Answers<IVoSizedCone>(size) || Answers<IVoSizedCountersink>(size) ||
           Answers<IVoSizedAngle>(size);
}

// The width of a zone of a single-width kind; none when the tolerance is not of that kind.
template <class Zone>
std::optional<double> ZoneWidth(IUnknown* tolerance)
{
    CComQIPtr<Zone> zone(tolerance);
    if (!zone)
        return std::nullopt;
    double width = 0.0;
    if (FAILED(zone->GetWidth(&width)))
        width = 0.0;
    return width;
}

class SchemeToleranceCheck
{
public:
    SchemeToleranceCheck(IUnknown* tolerance, IVoSchemeLinker* linker, ToleranceCheck& check)
        : m_tolerance(tolerance), m_linker(linker), m_check(check)
    {
    }

    // The first kind the tolerance answers, in the order of kKinds, is checked.
    void Run()
    {
        for (const Kind kind : kKinds)
        {
            if ((this->*kind)())
                return;
        }
    }

private:
    // Each checks the tolerance when it is of its kind; false when it is not.
    using Kind = bool (SchemeToleranceCheck::*)();
    static const Kind kKinds[13];

    bool CheckSize()
    {
        CComQIPtr<IVoSizeLimits> size(m_tolerance);
        if (!size)
            return false;
        double lower = 0.0;
        double upper = 0.0;
        if (FAILED(size->GetLimits(&lower, &upper)))
            lower = upper = 0.0;
        if (IsAngularSize(size))
            Check((upper - lower) * FR_RADIAN_TO_DEGREE, true);
        else
            Check(InMillimetres(upper) - InMillimetres(lower), false);
        return true;
    }

    // False when the tolerance is not of the kind.
    template <class Zone>
    bool CheckZone()
    {
        const std::optional<double> width = ZoneWidth<Zone>(m_tolerance);
        if (!width)
            return false;
        Check(InMillimetres(std::abs(*width)), false);
        return true;
    }

    // Each width is a tolerance of its own; the tolerance is reported once, at its first
    // failing width.
    bool CheckComposite()
    {
        CComQIPtr<IVoCompositePositionZone> composite(m_tolerance);
        if (!composite)
            return false;
        double pattern = 0.0;
        double feature = 0.0;
        if (FAILED(composite->GetWidths(&pattern, &feature)))
            pattern = feature = 0.0;
        if (!Check(InMillimetres(std::abs(pattern)), false))
            Check(InMillimetres(std::abs(feature)), false);
        return true;
    }

    bool Check(double width, bool angular)
    {
        return m_check.CheckAndReport(width, angular, [this] { return ShowingAnnotation(); });
    }

    // The annotation that shows the tolerance; none when the host links it to none.
    std::vector<QELEntityId> ShowingAnnotation() const
    {
        CComPtr<IUnknown> shown;
        if (FAILED(m_linker->GetShowingObject(m_tolerance, &shown)) || !shown)
            return {};
        CComQIPtr<IAnnotation> annotation(shown);
        if (!annotation)
            return {};
        return {QELEntityId(annotation.p)};
    }

    IUnknown* m_tolerance;
    IVoSchemeLinker* m_linker;
    ToleranceCheck& m_check;
};

const SchemeToleranceCheck::Kind SchemeToleranceCheck::kKinds[13] = {
    &SchemeToleranceCheck::CheckSize,
    &SchemeToleranceCheck::CheckZone<IVoPositionZone>,
    &SchemeToleranceCheck::CheckZone<IVoSurfaceProfileZone>,
    &SchemeToleranceCheck::CheckZone<IVoLineProfileZone>,
    &SchemeToleranceCheck::CheckZone<IVoFlatnessZone>,
    &SchemeToleranceCheck::CheckZone<IVoStraightnessZone>,
    &SchemeToleranceCheck::CheckZone<IVoRoundnessZone>,
    &SchemeToleranceCheck::CheckZone<IVoCylindricityZone>,
    &SchemeToleranceCheck::CheckComposite,
    &SchemeToleranceCheck::CheckZone<IVoParallelismZone>,
    &SchemeToleranceCheck::CheckZone<IVoPerpendicularityZone>,
    &SchemeToleranceCheck::CheckZone<IVoAngularityZone>,
    &SchemeToleranceCheck::CheckZone<IVoRunoutZone>,
};
} // namespace

void WalkScheme(IVoSchemeList* tolerances, IVoSchemeLinker* linker, ToleranceCheck& check)
{
    LONG count = 0;
    if (!tolerances || FAILED(tolerances->GetCount(&count)))
        return;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IVoSchemeEntry> entry;
        if (FAILED(tolerances->GetItem(i, &entry)) || !entry)
            continue;
        CComPtr<IUnknown> object;
        if (FAILED(entry->GetTolerance(&object)) || !object)
            continue;
        CComQIPtr<IVoSchemeTolerance> tolerance(object);
        if (!tolerance)
            continue;
        SchemeToleranceCheck(tolerance, linker, check).Run();
    }
}
