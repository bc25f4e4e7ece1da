// The markup of a part as a part file describes it: the annotations, the tolerance scheme
// and the dimensions that the feature tree's features carry.
#pragma once

#include <VoPublished.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vortell
{
struct DimensionTolerance
{
    LONG kind = voToleranceNone;
    double lower = 0.0;
    double upper = 0.0;
};

struct Dimension
{
    LONG kind = voDimensionLinear;
    bool shown = true;
    std::optional<DimensionTolerance> tolerance;
    std::optional<int> annotation; // index into PartMarkup::annotations
};

// A tolerance frame's texts: tolerance, second tolerance and three datums; a text the
// frame does not have is absent.
using FrameRow = std::array<std::optional<std::wstring>, 5>;

struct Annotation
{
    LONG id = 0; // the entity id
    LONG kind = voAnnotationNote;
    std::vector<FrameRow> frameRows;
};

// The kinds of the tolerance scheme, in the order in which they are listed.
enum class SchemeKind
{
    Size,
    Position,
    SurfaceProfile,
    LineProfile,
    Flatness,
    Straightness,
    Roundness,
    Cylindricity,
    CompositePosition,
    Parallelism,
    Perpendicularity,
    Angularity,
    Runout,
};

// What a size tolerance sizes.
enum class SizedFeature
{
    Length,
    Chamfer,
    Cone,
    Countersink,
    Angle,
};

struct SchemeTolerance
{
    SchemeKind kind = SchemeKind::Size;
    // Size tolerances.
    double lower = 0.0;
    double upper = 0.0;
    SizedFeature sized = SizedFeature::Length;
    std::optional<LONG> chamferForm;
    // Zone widths: one, or the pattern's and the features' of a composite position.
    std::optional<double> width;
    double featureWidth = 0.0;
    std::optional<int> annotation; // index into PartMarkup::annotations
};

struct PartMarkup
{
    std::vector<Annotation> annotations;
    // Absent when the part has no tolerance scheme.
    std::optional<std::vector<SchemeTolerance>> scheme;
};
} // namespace vortell
