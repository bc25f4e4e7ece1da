// The host's published interfaces of a part's markup (type library VOPublished, included
// by VoPublished.h): the dimensions of the feature tree's features, the annotations shown in
// the model, and the tolerance scheme, which keeps the size and geometric tolerances of
// the part as objects of their own, each linked to the annotation that shows it.
//
// Values of dimension tolerances and of the tolerance scheme are in metres, or radians for
// angles. The texts of a tolerance frame are what the frame shows, in the document's units.
#pragma once

interface IVoDimensionTolerance;
interface IVoSchemeLinker;
interface IVoSchemeList;
interface IVoSchemeEntry;

// Dimension kinds (IVoDimension::GetDimensionKind).
enum VoDimensionKind
{
    voDimensionCount = 0, // no unit: an instance count
    voDimensionLinear = 1,
    voDimensionRadial = 2,
    voDimensionAngular = 3,
    voDimensionDiameter = 4,
};

// Tolerance kinds of a dimension (IVoDimensionTolerance::GetToleranceKind).
enum VoToleranceKind
{
    voToleranceNone = 0,
    voToleranceBasic = 1,
    voToleranceBilateral = 2,
    voToleranceLimit = 3,
    voToleranceSymmetric = 4,
};

// Annotation kinds (IAnnotation::GetAnnotationKind).
enum VoAnnotationKind
{
    voAnnotationNote = 1,
    voAnnotationDimension = 2,
    voAnnotationDatum = 3,
    voAnnotationSurfaceFinish = 4,
    voAnnotationToleranceFrame = 5,
};

// How a sized chamfer is given (IVoSizedChamfer::GetChamferForm).
enum VoChamferForm
{
    voChamferDistances = 1,
    voChamferDistanceAngle = 2,
};

// The object has no value of what was asked.
#define VO_E_NOVALUE static_cast<HRESULT>(0x80040210L)

// A dimension of a modelling feature.
interface IVoDimension : public IUnknown
{
    // The feature's next dimension; S_FALSE and null after the last.
    STDMETHOD(GetNextDimension)(IVoDimension** next) PURE;
    // A VoDimensionKind.
    STDMETHOD(GetDimensionKind)(LONG* kind) PURE;
    // S_FALSE and null for a dimension without tolerance.
    STDMETHOD(GetTolerance)(IVoDimensionTolerance** tolerance) PURE;
};

// A dimension shown in the model (QueryInterface from IVoDimension); hidden dimensions do
// not answer it.
interface IVoShownDimension : public IUnknown
{
    // The annotation that shows it; several dimensions may share one. S_FALSE and null when
    // the dimension is shown without one.
    STDMETHOD(GetAnnotation)(IAnnotation** annotation) PURE;
};

interface IVoDimensionTolerance : public IUnknown
{
    // A VoToleranceKind.
    STDMETHOD(GetToleranceKind)(LONG* kind) PURE;
    // The deviations from the nominal value below and above, signed.
    STDMETHOD(GetValues)(double* lower, double* upper) PURE;
};

// The markup of a part document (IModelDoc2::GetMarkup). It also answers IVoSchemeAccess.
interface IVoMarkup : public IUnknown
{
    STDMETHOD(GetAnnotationCount)(LONG* count) PURE;
    // Fills annotations[0 .. count - 1] in the document's order; places beyond the
    // document's annotations are set to null.
    STDMETHOD(GetAnnotations)(LONG count, IAnnotation** annotations) PURE;
};

// The rows of a tolerance frame (IAnnotation::GetDetail of a frame annotation).
interface IVoToleranceFrame : public IUnknown
{
    STDMETHOD(GetRowCount)(SHORT* count) PURE;
    // The texts of a row, index from 0: its tolerance, its second tolerance and its
    // primary, secondary and tertiary datums; a text the row does not have is null.
    STDMETHOD(GetRow)
    (SHORT index, BSTR* tolerance, BSTR* secondTolerance, BSTR* primaryDatum, BSTR* secondaryDatum,
     BSTR* tertiaryDatum) PURE;
};

// The way from the markup into the tolerance scheme (QueryInterface from IVoMarkup).
interface IVoSchemeAccess : public IUnknown
{
    STDMETHOD(GetLinker)(IVoSchemeLinker** linker) PURE;
};

// Links the tolerance scheme with the annotations of the document.
interface IVoSchemeLinker : public IUnknown
{
    // The scheme's data of the part; it answers IVoSchemePart.
    STDMETHOD(GetSchemeData)(IUnknown** data) PURE;
    // The host object (an annotation) that shows a tolerance of the scheme; S_FALSE and
    // null when none shows it, E_INVALIDARG for an object that is not of this scheme.
    STDMETHOD(GetShowingObject)(IUnknown* tolerance, IUnknown** shown) PURE;
};

interface IVoSchemePart : public IUnknown
{
    // The part's tolerances; S_FALSE and null when the part has no tolerance scheme.
    STDMETHOD(GetTolerances)(IVoSchemeList** list) PURE;
};

interface IVoSchemeList : public IUnknown
{
    STDMETHOD(GetCount)(LONG* count) PURE;
    STDMETHOD(GetItem)(LONG index, IVoSchemeEntry** entry) PURE;
};

interface IVoSchemeEntry : public IUnknown
{
    // The entry's tolerance, which answers IVoSchemeTolerance and the interface of its kind.
    STDMETHOD(GetTolerance)(IUnknown** tolerance) PURE;
};

// What every tolerance of the scheme answers. Each answers exactly one kind interface
// besides: IVoSizeLimits or one of the zone interfaces below.
interface IVoSchemeTolerance : public IUnknown
{
};

// A size tolerance: the limits of the size below and above its nominal value.
interface IVoSizeLimits : public IUnknown
{
    STDMETHOD(GetLimits)(double* lower, double* upper) PURE;
};

// What a size tolerance sizes, when it is an angle or may be one; a size tolerance of a
// length answers none of these.
interface IVoSizedChamfer : public IUnknown
{
    // A VoChamferForm; VO_E_NOVALUE when the chamfer's form is not given.
    STDMETHOD(GetChamferForm)(LONG* form) PURE;
};
interface IVoSizedCone : public IUnknown
{
};
interface IVoSizedCountersink : public IUnknown
{
};
interface IVoSizedAngle : public IUnknown
{
};

// A geometric tolerance: the width of its tolerance zone; VO_E_NOVALUE when not given.
interface IVoZoneWidth : public IUnknown
{
    STDMETHOD(GetWidth)(double* width) PURE;
};
interface IVoPositionZone : public IVoZoneWidth
{
};
interface IVoSurfaceProfileZone : public IVoZoneWidth
{
};
interface IVoLineProfileZone : public IVoZoneWidth
{
};
interface IVoFlatnessZone : public IVoZoneWidth
{
};
interface IVoStraightnessZone : public IVoZoneWidth
{
};
interface IVoRoundnessZone : public IVoZoneWidth
{
};
interface IVoCylindricityZone : public IVoZoneWidth
{
};
interface IVoParallelismZone : public IVoZoneWidth
{
};
interface IVoPerpendicularityZone : public IVoZoneWidth
{
};
interface IVoAngularityZone : public IVoZoneWidth
{
};
interface IVoRunoutZone : public IVoZoneWidth
{
};

// A composite position tolerance: the zone widths of its pattern and of its features.
interface IVoCompositePositionZone : public IUnknown
{
    STDMETHOD(GetWidths)(double* patternWidth, double* featureWidth) PURE;
};

QEL_DECLARE_UUID(IVoDimension, "{B655FA88-66C9-49EC-B58B-5D7C16F098B9}");
QEL_DECLARE_UUID(IVoShownDimension, "{B07B8392-65AF-45AB-85E7-4CCF60C1A17C}");
QEL_DECLARE_UUID(IVoDimensionTolerance, "{55AF1DE0-5763-4A30-9024-36BF7839E87A}");
QEL_DECLARE_UUID(IVoMarkup, "{3976B8EB-33AE-482F-937E-0C6E7EA36B27}");
QEL_DECLARE_UUID(IVoToleranceFrame, "{A367D0DE-B3B8-48CC-869F-10BC97E594FB}");
QEL_DECLARE_UUID(IVoSchemeAccess, "{3ED5A7DD-12DC-47DA-AF5D-76098064570D}");
QEL_DECLARE_UUID(IVoSchemeLinker, "{65D5DD0E-26F8-4B3E-B3FD-11F1297504F9}");
QEL_DECLARE_UUID(IVoSchemePart, "{5A30729C-B590-4490-9F22-4D805D54B08E}");
QEL_DECLARE_UUID(IVoSchemeList, "{57864687-75DF-4769-A9EC-96434E0DEEA1}");
QEL_DECLARE_UUID(IVoSchemeEntry, "{FD9404F5-C582-4701-8689-07CBDB9C814A}");
QEL_DECLARE_UUID(IVoSchemeTolerance, "{B5891BB9-4309-4FDB-80CB-AC9B395784FE}");
QEL_DECLARE_UUID(IVoSizeLimits, "{5685A7B8-7B36-4922-8268-2B9D58D6FE24}");
QEL_DECLARE_UUID(IVoSizedChamfer, "{E37ECADF-9C85-4E6B-8B29-5222AD8BDF71}");
QEL_DECLARE_UUID(IVoSizedCone, "{B4FBB90C-6835-400E-B119-1F943C03BE24}");
QEL_DECLARE_UUID(IVoSizedCountersink, "{C7C0C68E-723C-4082-BBA4-26EFDCE223BE}");
QEL_DECLARE_UUID(IVoSizedAngle, "{2FB49BD9-857C-4721-B144-234AA11E04BD}");
QEL_DECLARE_UUID(IVoZoneWidth, "{F76B931C-AE65-48BF-B926-953C7B1359B1}");
QEL_DECLARE_UUID(IVoPositionZone, "{C4B8B9EB-EA52-4A28-AC88-8724A4B2DAE3}");
QEL_DECLARE_UUID(IVoSurfaceProfileZone, "{3AF5A97A-C3D4-45E7-AF13-8514571E3B84}");
QEL_DECLARE_UUID(IVoLineProfileZone, "{6E51955D-89B0-4FD6-8939-B796D9B52AA2}");
QEL_DECLARE_UUID(IVoFlatnessZone, "{79365037-EA68-4403-838D-B9163583645D}");
QEL_DECLARE_UUID(IVoStraightnessZone, "{272CC5AB-D871-43C9-B50E-2E4AC391B934}");
QEL_DECLARE_UUID(IVoRoundnessZone, "{D535F092-C974-4DC5-8C3F-A8FD65713F99}");
QEL_DECLARE_UUID(IVoCylindricityZone, "{34CE8A34-D64A-41C4-A8E6-AF187F1BB669}");
QEL_DECLARE_UUID(IVoParallelismZone, "{DDD2EC7A-0DA9-47BF-91B3-A67C9E94389A}");
QEL_DECLARE_UUID(IVoPerpendicularityZone, "{57D0BD24-2CEF-45EC-A144-E0241E75811D}");
QEL_DECLARE_UUID(IVoAngularityZone, "{61ED6237-28D0-4782-A5DB-7225E541D245}");
QEL_DECLARE_UUID(IVoRunoutZone, "{2561AE9F-4FD5-4A91-9AAB-7DB94E23BD54}");
QEL_DECLARE_UUID(IVoCompositePositionZone, "{AC6AA7FE-0C2B-4543-A9AA-C99A10FCA63E}");
