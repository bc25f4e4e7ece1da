// The dimension walk: a dimension's tolerance values are signed deviations in metres, or
// radians for an angle; its width comes from them as the tolerance kind says.
#include "ToleranceCheck.h"
#include "ToleranceWalks.h"

#include <CUnitConvertor.h>
#include <FRAngle.h>
#include <GeomTolerance.h>

#include <atlbase.h>

#include <optional>

namespace
{
constexpr int kLengthKind = 1;
constexpr LONG kMetres = 2;
constexpr LONG kMillimetres = 0;

bool NearZero(double value)
{
    return value > -GeomTolerance && value < GeomTolerance;
}

// The width from the lower value a and the upper value b as the host gives them; none for a
// tolerance without deviation.
std::optional<double> Width(double a, double b, LONG toleranceKind, bool angular)
{
    const bool aNear = NearZero(a);
    const bool bNear = NearZero(b);
    if (aNear && bNear)
        return std::nullopt;
    if (angular)
    {
        a *= FR_RADIAN_TO_DEGREE;
        b *= FR_RADIAN_TO_DEGREE;
    }
    else
    {
        const CUnitConvertor convertor;
        a = convertor.ConversionFromOneUnitToAnother(a, kLengthKind, kMetres, kMillimetres);
        b = convertor.ConversionFromOneUnitToAnother(b, kLengthKind, kMetres, kMillimetres);
    }
    const double doubling = toleranceKind == voToleranceSymmetric ? 2.0 : 1.0;
    if (aNear)
        return b * doubling;
    if (bNear)
        return -a * doubling;
    return a < 0.0 ? b - a : b + a;
}

// A hidden dimension, one of no unit, without tolerance or without annotation is passed
// over, and the walk goes on with the next one.
void CheckDimension(IVoDimension* dimension, ToleranceCheck& check)
{
    CComQIPtr<IVoShownDimension> shown(dimension);
    if (!shown)
        return;
    LONG kind = voDimensionCount;
    if (FAILED(dimension->GetDimensionKind(&kind)) || kind == voDimensionCount)
        return;
    const bool angular = kind == voDimensionAngular;
    CComPtr<IVoDimensionTolerance> tolerance;
    if (FAILED(dimension->GetTolerance(&tolerance)) || !tolerance)
        return;
    LONG toleranceKind = voToleranceNone;
    if (FAILED(tolerance->GetToleranceKind(&toleranceKind)) || toleranceKind == voToleranceNone)
        return;
    double lower = 0.0;
    double upper = 0.0;
    if (FAILED(tolerance->GetValues(&lower, &upper)))
        return;
    CComPtr<IAnnotation> annotation;
    if (FAILED(shown->GetAnnotation(&annotation)) || !annotation)
        return;
    const std::optional<double> width = Width(lower, upper, toleranceKind, angular);
    if (width)
        check.CheckAndReport(*width, angular,
                             [&] { return std::vector<QELEntityId>{QELEntityId(annotation.p)}; });
}
} // namespace

void WalkDimensions(IModelDoc2* part, ToleranceCheck& check)
{
    LONG count = 0;
    if (FAILED(part->GetFeatureCount(&count)))
        return;
    for (LONG position = count; position >= 1; --position)
    {
        CComPtr<IVoFeature> feature;
        if (FAILED(part->GetFeatureAt(position, &feature)) || !feature)
            continue;
        CComPtr<IVoDimension> dimension;
        if (FAILED(feature->GetFirstDimension(&dimension)))
            continue;
        while (dimension)
        {
            CheckDimension(dimension, check);
            CComPtr<IVoDimension> next;
            if (FAILED(dimension->GetNextDimension(&next)))
                break;
            dimension = next;
        }
    }
}
