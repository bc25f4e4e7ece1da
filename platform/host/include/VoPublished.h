// The Vortell host's published interfaces (type library VOPublished): the
// application, its documents and the topology and geometry of a part.
//
// Every call returns an HRESULT and gives its result through out arguments.
// Geometry is in metres and radians whatever the document's display units.
// Points and directions are arrays of three doubles (x, y, z).
// Indexes run from 0 to the matching count minus one; an index outside that
// range gives E_INVALIDARG. Every interface pointer handed out carries a
// reference the caller releases.
#pragma once

#include <windows.h>

#include <com/DispatchTable.h>
#include <oaidl.h>
#include <unknwn.h>
#include <wtypes.h>

interface IVortell;
interface IVoJournal;
interface IVoAddin;
interface IModeler;
interface IModelDoc;
interface IModelDoc2;
interface IVoPartDoc;
interface IBody;
interface IFace;
interface ILoop;
interface ICoedge;
interface IEdge;
interface IEntity;
interface IAnnotation;
interface IVoFeature;
interface IVoDocumentServices;
interface IVoSelectionServices;
interface IVoSelectionData;
interface ICurve;
interface IVoMarkup;
interface IVoDimension;
interface IVoFaceHistory;
interface IVoFeatureDefinition;
interface IVoHoleDefinition;
interface IVoModelView;
interface IVoTaskpaneView;

// Document types (IModelDoc::GetDocumentType).
enum VoDocumentType
{
    voDocumentPart = 1,
};

// Length unit codes (IModelDoc2::GetLengthDisplay).
enum VoLengthUnit
{
    voLengthMillimetre = 0,
    voLengthCentimetre = 1,
    voLengthMetre = 2,
    voLengthInch = 3,
    voLengthFoot = 4,
    voLengthFeetAndInches = 5,
    voLengthAngstrom = 6,
    voLengthNanometre = 7,
    voLengthMicrometre = 8,
    voLengthMil = 9,
    voLengthMicroinch = 10,
};

// Angle unit codes (IModelDoc2::GetAngleDisplay).
enum VoAngleUnit
{
    voAngleDegrees = 0,
    voAngleDegMin = 1,
    voAngleDegMinSec = 2,
    voAngleSextant = 3, // 60 degrees
};

// Entity kinds (IEntity::GetEntityKind).
enum VoEntityKind
{
    voEntityFace = 1,
    voEntityEdge = 2,
    voEntityAnnotation = 3,
};

// Surface kinds (IFace::GetSurfaceKind).
enum VoSurfaceKind
{
    voSurfacePlane = 1,
    voSurfaceCylinder = 2,
    voSurfaceCone = 3,
    voSurfaceSphere = 4,
    voSurfaceTorus = 5,
    voSurfaceRevolution = 6,
};

// Curve kinds (IEdge::GetCurveKind).
enum VoCurveKind
{
    voCurveLine = 1,
    voCurveCircle = 2,
};

// Loop kinds (ILoop::GetLoopKind).
enum VoLoopKind
{
    voLoopOuter = 0,
    voLoopInner = 1,
};

// Which meetings of each ray IModelDoc::CastRays reports.
enum VoRayHitMode
{
    voRayNearestHit = 1, // the nearest meeting of each ray
    voRayAllHits = 2,    // every meeting of each ray, nearest first
};

// Asked for the parameters of a surface or curve kind that the entity is not.
#define VO_E_WRONGKIND static_cast<HRESULT>(0x80040201L)
// A part file could not be read; the error text names the file and the place.
#define VO_E_BADPARTFILE static_cast<HRESULT>(0x80040202L)
// The feature has been removed from the model.
#define VO_E_FEATUREREMOVED static_cast<HRESULT>(0x80040203L)
// The modeller cannot make the asked geometry (points that do not define it).
#define VO_E_BADGEOMETRY static_cast<HRESULT>(0x80040211L)
// A body has a face whose geometry a ray cannot be cast at (a surface of revolution,
// which carries no profile).
#define VO_E_NORAYGEOMETRY static_cast<HRESULT>(0x80040204L)

// What the next selections may pick (IVoSelectionServices::BeginSelection).
enum VoSelectionFilter
{
    voSelectAnything = 0,
    voSelectFaces = 105,
};

// The geometric modeller of the host.
interface IModeler : public IUnknown
{
    // Distance below which two points are the same point (metres).
    STDMETHOD(GetLengthTolerance)(double* tolerance) PURE;
    // A free circular arc from start through `through` to end. VO_E_BADGEOMETRY when two
    // of the points coincide or all three lie on one line.
    STDMETHOD(CreateArc)
    (const double start[3], const double through[3], const double end[3], ICurve** arc) PURE;
    // A solid swept by a planar profile along `path`, which must be square to the profile's
    // plane. The profile is loopCount closed loops, either way round: loop i takes the next
    // loopSizes[i] curves of `curves`, kSweptCurveValues values each: the VoCurveKind, the
    // start and end points, and for a circle its centre and the normal about which it runs
    // from start to end (a full circle when they coincide). The first loop bounds the
    // profile, the others are holes in it. A draft angle (radians, below a right angle
    // either way) moves every loop outward from the profile by tan(angle) per unit of path
    // as it is swept, inward for a negative angle. The body belongs to no document; rays
    // can be cast at it (IModelDoc::CastRays). VO_E_BADGEOMETRY for a profile that is not
    // closed and planar, a degenerate curve, a path not square to the profile, a draft that
    // closes an arc or turns a line round, or an arc meeting a neighbour at a corner while
    // the body has draft.
    STDMETHOD(CreateSweptBody)
    (LONG loopCount, const LONG* loopSizes, const double* curves, const double path[3],
     double draftAngle, IBody** body) PURE;
};

// Values per curve of IModeler::CreateSweptBody.
constexpr LONG kSweptCurveValues = 13;

// The document interface of earlier host revisions; every document answers it.
interface IModelDoc : public IUnknown
{
    // A VoDocumentType.
    STDMETHOD(GetDocumentType)(LONG* type) PURE;
    // The name of the document's file, without its folder.
    STDMETHOD(GetFileName)(BSTR* name) PURE;
    // The full path of the document's file.
    STDMETHOD(GetFilePath)(BSTR* path) PURE;

    // Casts rays at bodies (of any document, or made by the modeller) and keeps where they
    // meet the bodies for GetRayHits; gives their number. Ray i starts at basePoints[3i..]
    // and runs along directions[3i..] (any length but zero). A ray meets a face where it
    // crosses or touches the face's surface on the face or within hitRadius of the face's
    // boundary (so that a ray can stand for a tool of that radius); a ray that runs within a
    // face's surface (in a plane, along a line of a cylinder or cone) meets the face where it
    // first touches it. Meetings nearer the base point than minDistance are not counted, and
    // meetings within the modeller's length tolerance of each other along one ray count once.
    // hitMode is a VoRayHitMode. E_INVALIDARG for counts below 1, an unknown mode, a negative
    // radius or distance, a zero direction or a body the host did not make;
    // VO_E_NORAYGEOMETRY for a body a ray cannot be cast at. A failed call keeps no hits.
    STDMETHOD(CastRays)
    (IBody* const* bodies, LONG bodyCount, const double* basePoints, const double* directions,
     LONG rayCount, LONG hitMode, double hitRadius, double minDistance, LONG* hitCount) PURE;
    // The hits of the last CastRays, six values each: the ray's index, the body's index in the
    // array given, the face's index in that body (IBody::GetFace), and the point (x, y, z);
    // rays in order, each ray's hits nearest first. Fills at most valueCount values; S_FALSE
    // when they do not hold every hit.
    STDMETHOD(GetRayHits)(LONG valueCount, double* values) PURE;
};

// The current document interface: what add-ins hold.
interface IModelDoc2 : public IModelDoc
{
    // How lengths are shown to the user: a VoLengthUnit and the decimal places.
    STDMETHOD(GetLengthDisplay)(LONG* unit, LONG* decimalPlaces) PURE;
    // How angles are shown to the user: a VoAngleUnit and the decimal places.
    STDMETHOD(GetAngleDisplay)(LONG* unit, LONG* decimalPlaces) PURE;
    // The top level of the part's feature tree by position: 1 is the first feature made,
    // the count the last.
    STDMETHOD(GetFeatureCount)(LONG* count) PURE;
    STDMETHOD(GetFeatureAt)(LONG position, IVoFeature** feature) PURE;
    // Empties the current selection.
    STDMETHOD(ClearSelection)() PURE;
    // Brings the model up to date with its feature tree: 0 rebuilds what changed, any other
    // value everything. The stand-in's geometry is the part file's and does not follow the
    // features, so there is never anything to rebuild.
    STDMETHOD(Regenerate)(LONG everything) PURE;
    // The document's annotations and tolerance scheme (VoMarkup.h).
    STDMETHOD(GetMarkup)(IVoMarkup** markup) PURE;

    // VARIANT_TRUE while the document holds changes made since it was opened or last saved.
    STDMETHOD(GetUnsavedChanges)(VARIANT_BOOL* unsaved) PURE;
    // Non-zero while a command of the user is in progress on the document (an edit the user
    // has begun and not finished); add-ins leave the document alone meanwhile.
    STDMETHOD(GetBusyState)(LONG* busy) PURE;
    // Guarded operations nest: an add-in that works on the document between the two calls
    // keeps the host from rebuilding it (holdRebuild non-zero) until the outermost one ends.
    // Leaving without entering gives E_UNEXPECTED.
    STDMETHOD(EnterGuardedState)(VARIANT_BOOL holdRebuild) PURE;
    STDMETHOD(LeaveGuardedState)() PURE;
    // Redraws every model view of the document; each view tells its sinks that it drew
    // (voViewEventDrawn).
    STDMETHOD(Redraw)() PURE;
    // The document's model views in the order they were opened: S_FALSE and null when there
    // is none, or none after `after`; E_INVALIDARG when `after` is not an open view of this
    // document.
    STDMETHOD(GetFirstModelView)(IVoModelView** view) PURE;
    STDMETHOD(GetNextModelView)(IVoModelView* after, IVoModelView** next) PURE;
};

// A window showing a document's model. It fires DModelViewEvents.
interface IVoModelView : public IUnknown
{
    // The document shown; S_FALSE and null once the view is closed.
    STDMETHOD(GetDocument)(IModelDoc2** document) PURE;
    // 1 for the document's first view, counting up in the order views were opened.
    STDMETHOD(GetViewNumber)(LONG* number) PURE;
};

// The part side of a part document (QueryInterface from the document).
interface IVoPartDoc : public IUnknown
{
    // The part's solid bodies.
    STDMETHOD(GetBodyCount)(LONG* count) PURE;
    STDMETHOD(GetBody)(LONG index, IBody** body) PURE;
    // The bodies of a kind (0 solid, the only kind this host has) as a VARIANT holding an
    // array of their IUnknown references from index 0; VT_EMPTY when the part has none of
    // that kind. visibleOnly: this host shows every body.
    STDMETHOD(GetBodies)(LONG kind, VARIANT_BOOL visibleOnly, VARIANT* bodies) PURE;
    // Converts the body of the selected face, which must be the one selected entity and
    // planar, to sheet metal: appends to the feature tree "SheetMetal", then "FlattenBends"
    // with one sub-feature per bend, "ProcessBends" and, when flatPattern is non-zero,
    // "FlatPattern", and sets *converted to 1. A body that cannot be flattened gets only its
    // "SheetMetal" feature and *converted 0 (the part file says which bodies flatten, and
    // how). thickness: 0 measures it from the body, else at least 0; ripEdges: edges to cut
    // open first, which this host does not offer (null only); kFactor: above 0, at most 1;
    // bendRadius: negative for the body's own radii; reliefRatio: from 0 to 1; keepBody:
    // whether the solid stays beside the sheet-metal features. The stand-in's geometry is
    // the part file's: thickness, k-factor, radii, relief and keepBody shape nothing.
    STDMETHOD(ConvertToSheetMetal)
    (double thickness, IUnknown* ripEdges, double kFactor, double bendRadius, SHORT keepBody,
     double reliefRatio, SHORT flatPattern, SHORT* converted) PURE;
};

// A solid body: its faces and edges.
interface IBody : public IUnknown
{
    // Unique within the document, the same every time the part is opened.
    STDMETHOD(GetId)(LONG* id) PURE;
    STDMETHOD(GetFaceCount)(LONG* count) PURE;
    STDMETHOD(GetFace)(LONG index, IFace** face) PURE;
    STDMETHOD(GetEdgeCount)(LONG* count) PURE;
    STDMETHOD(GetEdge)(LONG index, IEdge** edge) PURE;
};

// What faces, edges and annotations have in common.
interface IEntity : public IUnknown
{
    // A VoEntityKind.
    STDMETHOD(GetEntityKind)(LONG* kind) PURE;
    // Unique within the document, the same every time the part is opened.
    STDMETHOD(GetId)(LONG* id) PURE;
    // Selects the entity with the mark of data (null: mark 0); append VARIANT_FALSE drops
    // the current selection first. *selected is VARIANT_FALSE, with S_FALSE, when the
    // selection filter does not let the entity be picked.
    STDMETHOD(Select)(VARIANT_BOOL append, IVoSelectionData* data, VARIANT_BOOL* selected) PURE;
};

// A face: a bounded piece of one analytic surface.
interface IFace : public IUnknown
{
    // The same id as the face's IEntity gives.
    STDMETHOD(GetId)(LONG* id) PURE;
    STDMETHOD(GetBody)(IBody** body) PURE;
    // A VoSurfaceKind; the call named after that kind gives the surface's
    // parameters, the others fail with VO_E_WRONGKIND. Directions are unit vectors.
    STDMETHOD(GetSurfaceKind)(LONG* kind) PURE;
    STDMETHOD(GetPlane)(double point[3], double normal[3]) PURE;
    STDMETHOD(GetCylinder)(double axisPoint[3], double axisDirection[3], double* radius) PURE;
    // The radius is the cone's radius in the plane through the axis point;
    // the half-angle is between the axis and the cone's surface lines.
    STDMETHOD(GetCone)
    (double axisPoint[3], double axisDirection[3], double* radius, double* halfAngle) PURE;
    STDMETHOD(GetSphere)(double centre[3], double* radius) PURE;
    STDMETHOD(GetTorus)
    (double centre[3], double axisDirection[3], double* majorRadius, double* minorRadius) PURE;
    STDMETHOD(GetRevolutionAxis)(double axisPoint[3], double axisDirection[3]) PURE;
    // Square metres.
    STDMETHOD(GetArea)(double* area) PURE;
    // The boundary loops; a closed surface such as a whole sphere has none.
    STDMETHOD(GetLoopCount)(LONG* count) PURE;
    STDMETHOD(GetLoop)(LONG index, ILoop** loop) PURE;
    // The distinct edges of the face's loops, in loop order.
    STDMETHOD(GetEdgeCount)(LONG* count) PURE;
    STDMETHOD(GetEdge)(LONG index, IEdge** edge) PURE;
};

// One boundary of a face: a closed chain of coedges.
interface ILoop : public IUnknown
{
    // A VoLoopKind.
    STDMETHOD(GetLoopKind)(LONG* kind) PURE;
    STDMETHOD(GetFace)(IFace** face) PURE;
    // In chain order: each coedge ends where the next one starts.
    STDMETHOD(GetCoedgeCount)(LONG* count) PURE;
    STDMETHOD(GetCoedge)(LONG index, ICoedge** coedge) PURE;
};

// The use of an edge by one loop, in the edge's direction or against it.
interface ICoedge : public IUnknown
{
    STDMETHOD(GetEdge)(IEdge** edge) PURE;
    STDMETHOD(GetLoop)(ILoop** loop) PURE;
    STDMETHOD(GetFace)(IFace** face) PURE;
    // VARIANT_TRUE when the loop runs the edge from its end to its start.
    STDMETHOD(IsReversed)(VARIANT_BOOL* reversed) PURE;
    // The other use of the same edge; S_FALSE and null when the edge has one use.
    STDMETHOD(GetOtherCoedge)(ICoedge** other) PURE;
};

// An edge: a bounded piece of a line or circle.
interface IEdge : public IUnknown
{
    // The same id as the edge's IEntity gives.
    STDMETHOD(GetId)(LONG* id) PURE;
    STDMETHOD(GetBody)(IBody** body) PURE;
    // A VoCurveKind.
    STDMETHOD(GetCurveKind)(LONG* kind) PURE;
    // The points at the start and at the end of the parameter range; the same
    // point for a closed circle.
    STDMETHOD(GetEndPoints)(double start[3], double end[3]) PURE;
    // A line runs from 0 to its length. A circle's parameter is the angle in
    // radians about its normal, from 0 at the start point; a closed circle
    // runs from 0 to 2 pi.
    STDMETHOD(GetParamRange)(double* start, double* end) PURE;
    STDMETHOD(GetPointAt)(double param, double point[3]) PURE;
    // VO_E_WRONGKIND for a line.
    STDMETHOD(GetCircle)(double centre[3], double normal[3], double* radius) PURE;
    // The one or two faces the edge bounds.
    STDMETHOD(GetFaceCount)(LONG* count) PURE;
    STDMETHOD(GetFace)(LONG index, IFace** face) PURE;
    // The one or two loop uses of the edge.
    STDMETHOD(GetCoedgeCount)(LONG* count) PURE;
    STDMETHOD(GetCoedge)(LONG index, ICoedge** coedge) PURE;
};

// A circle or line of the modeller that bounds no face (IModeler::CreateArc makes one).
// The calls read as IEdge's calls of the same names.
interface ICurve : public IUnknown
{
    STDMETHOD(GetCurveKind)(LONG* kind) PURE;
    STDMETHOD(GetEndPoints)(double start[3], double end[3]) PURE;
    STDMETHOD(GetParamRange)(double* start, double* end) PURE;
    STDMETHOD(GetCircle)(double centre[3], double normal[3], double* radius) PURE;
};

// An annotation of the part; it also answers IEntity (kind voEntityAnnotation).
interface IAnnotation : public IUnknown
{
    // A VoAnnotationKind (VoMarkup.h).
    STDMETHOD(GetAnnotationKind)(LONG* kind) PURE;
    // The object of what is particular to the kind: a tolerance frame gives its rows
    // (IVoToleranceFrame). S_FALSE and null for the kinds without one.
    STDMETHOD(GetDetail)(IUnknown** detail) PURE;
};

// A feature of a part's feature tree.
interface IVoFeature : public IUnknown
{
    // The host's name of the feature's type, such as "FlattenBends".
    STDMETHOD(GetTypeName)(BSTR* typeName) PURE;
    // The first of the feature's sub-features; S_FALSE and null when it has none.
    STDMETHOD(GetFirstSubFeature)(IVoFeature** subFeature) PURE;
    // The next sub-feature of the same feature; S_FALSE and null after the last one and
    // for a feature of the top level.
    STDMETHOD(GetNextSubFeature)(IVoFeature** next) PURE;
    // Takes the feature out of the model. withSubFeatures non-zero takes its sub-features
    // with it; 0 leaves them in its place. recordUndo must be 0: this host keeps no undo
    // history (E_NOTIMPL otherwise). Every call on a removed feature gives
    // VO_E_FEATUREREMOVED.
    STDMETHOD(Remove)(LONG withSubFeatures, LONG recordUndo) PURE;
    // The feature's first dimension (VoMarkup.h); S_FALSE and null for a feature without
    // dimensions.
    STDMETHOD(GetFirstDimension)(IVoDimension** dimension) PURE;
    // The parameters the feature was made from: an IVoFeatureDefinition, which a feature
    // made from a hole definition also answers as IVoHoleDefinition.
    STDMETHOD(GetDefinition)(IVoFeatureDefinition** definition) PURE;
};

// The features of the feature tree that shaped a face (QueryInterface from the face). Each
// gives S_FALSE and null when no feature did.
interface IVoFaceHistory : public IUnknown
{
    // The first feature, in tree order, that made the face.
    STDMETHOD(GetMakingFeature)(IVoFeature** feature) PURE;
    // The last feature, in tree order, that made or changed the face.
    STDMETHOD(GetLastChangingFeature)(IVoFeature** feature) PURE;
};

// The parameters a feature was made from.
interface IVoFeatureDefinition : public IUnknown
{
    // The host's name of the feature's type, as IVoFeature::GetTypeName gives it.
    STDMETHOD(GetFeatureTypeName)(BSTR* typeName) PURE;
};

// A hole made to a size standard (QueryInterface from its feature definition).
interface IVoHoleDefinition : public IUnknown
{
    // The standard's code: 0, 3, 6, 10, 11 and 12 are inch standards, every other code a
    // metric one.
    STDMETHOD(GetSizeStandard)(LONG* standard) PURE;
};

// What a part document offers beyond its model (QueryInterface from the document).
interface IVoDocumentServices : public IUnknown
{
    STDMETHOD(GetSelectionServices)(IVoSelectionServices** services) PURE;
    // Redraws the document's model views; fit non-zero also fits each view to the model.
    STDMETHOD(RedrawViews)(LONG fit) PURE;
};

// The current selection of a part document.
interface IVoSelectionServices : public IUnknown
{
    // Starts a new selection: append 0 drops the current one; filter is a
    // VoSelectionFilter for what the next selections may pick.
    STDMETHOD(BeginSelection)(LONG append, LONG filter) PURE;
    STDMETHOD(CreateSelectionData)(IVoSelectionData** data) PURE;
    // The selected entities in the order they were selected, with their marks.
    STDMETHOD(GetSelectionCount)(LONG* count) PURE;
    STDMETHOD(GetSelection)(LONG index, IEntity** entity, LONG* mark) PURE;
};

// How one selection is made (IEntity::Select).
interface IVoSelectionData : public IUnknown
{
    // The mark that the selection carries; 0 until set.
    STDMETHOD(SetMark)(LONG mark) PURE;
};

// Menus of the host's menu bar (IVortell::GetMenuName).
enum VoMenu
{
    voMenuFile = 1,
    voMenuEdit = 2,
    voMenuView = 3,
    voMenuTools = 4,
    voMenuHelp = 5,
};

// Commands of IVortell::RunCommand.
enum VoCommand
{
    // Opens an add-in's help. arguments: an array of six texts: product number, help file,
    // topic number, topic file (may be null), the add-in's cookie as a decimal number and
    // the name of the add-in's callback that opens its help. The host calls that callback
    // by name with (product, help file, topic, topic file) when it carries the command out.
    voCommandAddinHelp = 99995,
};

// Double user preferences (IVortell::GetUserPreferenceDouble).
enum VoUserPreferenceDouble
{
    voPrefLengthStep = 4,     // metres, for documents in metric units
    voPrefLengthStepInch = 5, // metres, for documents in inches
    voPrefAngleStep = 6,      // radians
};

// Placements of IVortell::ShowPopupNote.
enum VoNotePlacement
{
    voNoteRight = 0,
    voNoteLeft = 2,
};

// Statuses of IVortell::LoadAddinModule.
enum VoAddinModuleStatus
{
    voAddinModuleLoaded = 0,
    voAddinModuleMissing = 1,   // no module could be loaded from the path
    voAddinModuleNotServer = 2, // the module exports no DllGetClassObject
};

// The journal of the session: add-ins write lines the user can replay or read.
interface IVoJournal : public IUnknown
{
    STDMETHOD(WriteLine)(BSTR line) PURE;
};

// The host application; its IDispatch offers the revision and the language to scripts.
// Add-ins reach the application through this interface, menu items and their callbacks
// through the cookie the host gave them in IVoAddin::ConnectToHost.
interface IVortell : public IDispatch
{
    // "major.minor.service"; the leading number is the major revision.
    STDMETHOD(GetRevision)(BSTR* revision) PURE;
    // The name of the user-interface language, such as "english".
    STDMETHOD(GetLanguage)(BSTR* language) PURE;
    // S_FALSE and null when no document is open.
    STDMETHOD(GetActiveDocument)(IModelDoc2** document) PURE;
    STDMETHOD(GetGeometryEngine)(IModeler** modeler) PURE;
    // Opens a part file and makes it the active document; a file that is
    // already open is made active again. VO_E_BADPARTFILE when the file cannot
    // be read.
    STDMETHOD(OpenPart)(LPCWSTR path, IModelDoc2** document) PURE;

    // The open documents in the order they were opened: S_FALSE and null when there is
    // none, or none after `after`; E_INVALIDARG when `after` is not an open document.
    STDMETHOD(GetFirstDocument)(IModelDoc2** document) PURE;
    STDMETHOD(GetNextDocument)(IModelDoc2* after, IModelDoc2** next) PURE;
    // Makes an open document the active one; E_INVALIDARG for one that is not open.
    STDMETHOD(ActivateDocument)(IModelDoc2* document) PURE;
    // Closes an open document; the one opened before it (else the first) becomes active.
    STDMETHOD(CloseDocument)(IModelDoc2* document) PURE;

    // Gives the host the add-in's module and the object the host calls its menu and help
    // callbacks on by name; cookie is the one the add-in got in ConnectToHost.
    // E_INVALIDARG for a cookie the host did not give, E_POINTER for no object.
    STDMETHOD(RegisterAddinCallbacks)(LONGLONG module, IDispatch* callbacks, LONG cookie) PURE;
    // The name of a VoMenu in the host's language; E_INVALIDARG for another number.
    STDMETHOD(GetMenuName)(LONG menu, BSTR* name) PURE;
    // Carries out one of the host's commands (VoCommand). answer receives a VARIANT_BOOL:
    // VARIANT_TRUE when the host carried the command out, VARIANT_FALSE when it left it to
    // the caller. E_INVALIDARG for an unknown command or arguments it does not take.
    STDMETHOD(RunCommand)(LONG command, VARIANT arguments, VARIANT* answer) PURE;
    // Adds "text@menu" (menu: a name GetMenuName gives) to the menu for documents of
    // documentKind, at position (0 first; beyond the end: last). Choosing it calls the
    // callback of the add-in of cookie by name; updateCallback (may be null) is asked
    // whether the item is enabled. *status is 1 when added, 0 when the menu is unknown,
    // the text has no menu part or the same item is already there.
    STDMETHOD(AddMenuItem)
    (LONG documentKind, LONG cookie, BSTR item, LONG position, BSTR callback, BSTR updateCallback,
     BSTR hint, BSTR bitmap, LONG* status) PURE;
    // Removes the item of that text and callback; "&" marks in the texts do not count.
    // *removed is VARIANT_FALSE, with S_FALSE, when there is no such item.
    STDMETHOD(RemoveMenuItem)
    (LONG documentKind, BSTR item, BSTR callback, VARIANT_BOOL* removed) PURE;
    // A VoUserPreferenceDouble; E_INVALIDARG for another number.
    STDMETHOD(GetUserPreferenceDouble)(LONG preference, double* value) PURE;
    STDMETHOD(SetUserPreferenceDouble)(LONG preference, double value) PURE;
    // Loads an add-in's module so that GetAddinObject can create its classes; *status is
    // a VoAddinModuleStatus. A module already loaded is loaded once.
    STDMETHOD(LoadAddinModule)(BSTR path, LONG* status) PURE;
    // The add-in object of the class named by its "{...}" text: a connected add-in of that
    // class, else one made from a module LoadAddinModule loaded and connected now.
    // CO_E_CLASSSTRING for a malformed text, REGDB_E_CLASSNOTREG when no loaded module
    // has the class, or the failure of its creation or connection.
    STDMETHOD(GetAddinObject)(BSTR classId, IDispatch** addin) PURE;
    // A new task pane with the bitmap file's picture and the tooltip on its tab.
    STDMETHOD(CreateTaskpaneView)(BSTR bitmap, BSTR tooltip, IVoTaskpaneView** view) PURE;
    // Shows a note in a bubble beside the screen point (x, y), replacing the one that is up:
    // placement voNoteRight puts it to the point's right, voNoteLeft to its left (E_INVALIDARG
    // for others). The title heads the message; the footnote (may be empty) ends it.
    STDMETHOD(ShowPopupNote)
    (LONG x, LONG y, LONG placement, BSTR title, BSTR message, BSTR footnote) PURE;
    // Takes the note down; S_FALSE when none is up.
    STDMETHOD(RemovePopupNote)() PURE;
};

// The contract of an add-in object, which the host creates by ProgID (dual).
interface IVoAddin : public IDispatch
{
    // host answers IVortell; cookie names the add-in in the host's callbacks and menus.
    STDMETHOD(ConnectToHost)(IDispatch* host, LONG cookie, VARIANT_BOOL* connected) PURE;
    STDMETHOD(DisconnectFromHost)(VARIANT_BOOL* disconnected) PURE;
};

// The application's events, fired to the sinks advised on its connection point
// (dispatch identifiers; the arguments are described in the type library VOPublished).
interface DVortellEvents : public IDispatch
{
};

// A part document's events, fired to the sinks advised on the document's connection point.
interface DPartDocEvents : public IDispatch
{
};

enum VoPartDocumentEvent
{
    voPartEventModelChanged = 1,       // (): the user changed the model
    voPartEventDestroying = 2,         // (): the document is closing; it is still listed
    voPartEventRegenerated = 5,        // ()
    voPartEventFileSaving = 10,        // (BSTR path): before a save to the document's own file
    voPartEventUndone = 20,            // (): the user undid the last change
    voPartEventFileSaved = 31,         // (BSTR path): after a save; no changes are unsaved
    voPartEventPropertiesChanged = 37, // (BSTR name): a property of the document was edited
    voPartEventUnitsChanged = 49,      // (): the length or angle display changed
    voPartEventFileSavingAs = 51,      // (BSTR path): before a save under a new path
};

// An assembly document's events. The stand-in host opens part documents only, so nothing
// fires them; add-ins name them to be ready for assemblies.
interface DAssemblyDocEvents : public IDispatch
{
};

// A model view's events, fired to the sinks advised on the view's connection point.
interface DModelViewEvents : public IDispatch
{
};

enum VoModelViewEvent
{
    voViewEventOrientationChanged = 1, // ()
    voViewEventDestroying = 3,         // (): the view is closing
    voViewEventDrawn = 5,              // (): the view drew the model; add-ins may draw now
};

enum VoApplicationEvent
{
    voEventDocumentClosing = 2,       // (): a document is about to close
    voEventPreferenceChanged = 4,     // (LONG preference)
    voEventActiveDocumentChanged = 5, // ()
    voEventDocumentOpened = 11,       // (BSTR fileName): a part file was opened
    voEventApplicationExiting = 12,   // (): the host is about to unload its add-ins
};

QEL_DECLARE_UUID(IVortell, "{DF1F34E2-8DB9-4EB7-B4B1-74CEEE5E7470}");
QEL_DECLARE_UUID(IVoJournal, "{6E3B2A91-0C4D-4F58-9A17-B2C8D4E0F613}");
QEL_DECLARE_UUID(IVoAddin, "{1A9C5E27-73B4-4D0E-8F62-C9E1A3B5D704}");
QEL_DECLARE_UUID(DVortellEvents, "{8B2F4C61-D53A-4E97-A0C8-15E7F9B3D2A6}");
QEL_DECLARE_UUID(DPartDocEvents, "{C39AFF3B-DF15-41FE-86AB-A4DB0E7E4165}");
QEL_DECLARE_UUID(DModelViewEvents, "{CE16D632-4CE7-4EF9-AA09-8CB6666935DE}");
QEL_DECLARE_UUID(DAssemblyDocEvents, "{5FE55F93-586B-46A9-89D2-3C9EED1F99D8}");
QEL_DECLARE_UUID(IVoModelView, "{A799C60D-F67D-4126-9DC1-96A2AAF9A825}");

// The host's type library; the host describes it at the major version of its revision.
inline constexpr GUID LIBID_VOPublished =
    com::guidLiteral("{2D7A9E13-64C8-4B5F-91E0-A3F6C8D2B457}");
QEL_DECLARE_UUID(IModeler, "{BCDD5E03-7E44-475B-BFF6-CEE4B3982360}");
QEL_DECLARE_UUID(IModelDoc, "{9293C8AD-58BA-496A-B53D-C33A2C70610C}");
QEL_DECLARE_UUID(IModelDoc2, "{E1806274-C087-4042-97C3-098323352939}");
QEL_DECLARE_UUID(IVoPartDoc, "{678ADF7C-52E9-4388-972B-7437CD30A82B}");
QEL_DECLARE_UUID(IBody, "{BEA91BB6-BC50-4448-96CC-91263E3415EC}");
QEL_DECLARE_UUID(IFace, "{330BD1BC-9ED8-439A-AD44-59B4DF8FCB0D}");
QEL_DECLARE_UUID(ILoop, "{8D2DCA02-5BCB-4A55-856B-94D5980EB8CF}");
QEL_DECLARE_UUID(ICoedge, "{2C34F0FA-FC91-4A6B-A19A-2CF21C31AE00}");
QEL_DECLARE_UUID(IEdge, "{367CC4CE-6802-4DD1-85C0-A7B2C530116D}");
QEL_DECLARE_UUID(IEntity, "{F77F6D95-B26D-41CB-A356-DFF297FE2B5F}");
QEL_DECLARE_UUID(IAnnotation, "{98949F73-C285-4118-AD5B-724467CA5C1F}");
QEL_DECLARE_UUID(IVoFeature, "{5B0C7E7A-3F1D-4C64-9E28-0D7B9A1C2E41}");
QEL_DECLARE_UUID(IVoDocumentServices, "{A4E2D6C1-8B3F-4F0A-9C57-61E3B2D48F10}");
QEL_DECLARE_UUID(IVoSelectionServices, "{7D91F3B8-2C6A-4E85-B0D4-3A5F8E1C9B27}");
QEL_DECLARE_UUID(IVoSelectionData, "{C3F85A2E-6D1B-4A97-8E40-2B9D7C5E1F63}");
QEL_DECLARE_UUID(ICurve, "{BFCD731F-1340-479C-94BC-A1B270263C40}");
QEL_DECLARE_UUID(IVoFaceHistory, "{FF616880-9E5F-4E1E-ADB0-65424E92B687}");
QEL_DECLARE_UUID(IVoFeatureDefinition, "{D5AE9802-96B6-47EC-8510-63B09A801E98}");
QEL_DECLARE_UUID(IVoHoleDefinition, "{B60B0DEE-27B7-4C36-A5CE-AD13134C5F3C}");

template <>
struct com::DispatchTable<IVortell>
{
    static constexpr com::DispatchMember kMembers[] = {
        com::PropertyGet<&IVortell::GetRevision, VT_BSTR>(1, L"Revision"),
        com::PropertyGet<&IVortell::GetLanguage, VT_BSTR>(2, L"Language"),
    };
};

template <>
struct com::DispatchTable<IVoAddin>
{
    static constexpr com::DispatchMember kMembers[] = {
        com::Method<&IVoAddin::ConnectToHost, VT_DISPATCH, VT_I4, VT_BOOL | VT_BYREF>(
            1, L"ConnectToHost"),
        com::Method<&IVoAddin::DisconnectFromHost, VT_BOOL | VT_BYREF>(2, L"DisconnectFromHost"),
    };
};

#include "VoMarkup.h"
#include "VoTaskpane.h"
