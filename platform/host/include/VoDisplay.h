// The host's published interfaces of how a part is shown (type library VOPublished): the
// appearance of the part and its faces, the document's display settings, its model states,
// zoom to the selection and how selections are shown.
#pragma once

#include "VoPublished.h"

// The nine appearance values of the part and of a face (IVoDocumentDisplay::GetAppearance,
// IVoFaceAppearance::GetAppearance), each from 0 to 1.
enum VoAppearanceValue
{
    voAppearanceRed = 0,
    voAppearanceGreen = 1,
    voAppearanceBlue = 2,
    voAppearanceAmbient = 3,
    voAppearanceDiffuse = 4,
    voAppearanceSpecular = 5,
    voAppearanceShininess = 6,
    voAppearanceTransparency = 7,
    voAppearanceEmission = 8,
    voAppearanceValueCount = 9,
};

// How selections are shown (IVoSelectionStyle::SetSelectionStyle).
enum VoSelectionStyle
{
    voSelectionOutlined = 0, // the selected entities are outlined in the colour
    voSelectionFilled = 1,   // and their faces filled with it
};

// Colours of the host's selection colour table (IVoSelectionStyle::SetSelectionStyle).
enum VoSelectionColour
{
    voSelectionColourStandard = 0,
    voSelectionColourAddin = 105, // the colour the host keeps for add-ins' selections
};

interface IVoDisplaySettings;
interface IVoModelStates;
interface IVoModelState;

// How a part document is shown (QueryInterface from the document).
interface IVoDocumentDisplay : public IUnknown
{
    // Fits every model view to the selected entities and redraws it; S_FALSE, with nothing
    // changed, when nothing is selected.
    STDMETHOD(ZoomToSelection)() PURE;
    // The selections that follow leave each view's orientation and zoom as they are.
    STDMETHOD(KeepViewsForSelection)() PURE;
    // Brings the graphics of annotations changed by an add-in up to date, without drawing.
    STDMETHOD(UpdateGraphics)() PURE;
    // How the document's views draw.
    STDMETHOD(GetDisplaySettings)(IVoDisplaySettings** settings) PURE;
    // The part's model states: variants of the part, one of them active.
    STDMETHOD(GetModelStates)(IVoModelStates** states) PURE;
    // The part's appearance, which every face without its own shows (VoAppearanceValue).
    STDMETHOD(GetAppearance)(double values[9]) PURE;
};

// The appearance of a face (QueryInterface from the face).
interface IVoFaceAppearance : public IUnknown
{
    // The face's own appearance: S_OK when it has one; S_FALSE, with the part's values,
    // when it shows the part's.
    STDMETHOD(GetAppearance)(double values[9]) PURE;
    // Gives the face its own appearance; E_INVALIDARG for a value outside 0 to 1.
    STDMETHOD(SetAppearance)(const double values[9]) PURE;
    // The face shows the part's appearance again; S_FALSE when it had none of its own.
    STDMETHOD(RemoveAppearance)() PURE;
};

// How selections are shown (QueryInterface from the selection services).
interface IVoSelectionStyle : public IUnknown
{
    // A VoSelectionStyle and a VoSelectionColour for the selections that follow.
    STDMETHOD(SetSelectionStyle)(LONG style, LONG colour) PURE;
};

// How the document's model views draw (IVoDocumentDisplay::GetDisplaySettings).
interface IVoDisplaySettings : public IUnknown
{
    // Whether faces hidden behind transparent faces are left out of the drawing; on when the
    // document opens.
    STDMETHOD(GetCullBehindTransparent)(VARIANT_BOOL* cull) PURE;
    STDMETHOD(SetCullBehindTransparent)(VARIANT_BOOL cull) PURE;
};

// The model states of a part (IVoDocumentDisplay::GetModelStates).
interface IVoModelStates : public IUnknown
{
    STDMETHOD(GetActiveState)(IVoModelState** state) PURE;
};

// One model state of a part: a variant whose faces are its own.
interface IVoModelState : public IUnknown
{
    STDMETHOD(GetName)(BSTR* name) PURE;
};

interface IVoFinishSymbol;
interface IVoFinishLeader;

// A surface-finish annotation's particulars (IAnnotation::GetDetail of an annotation of kind
// voAnnotationSurfaceFinish).
interface IVoSurfaceFinish : public IUnknown
{
    // The finish symbol the annotation shows.
    STDMETHOD(GetSymbol)(IVoFinishSymbol** symbol) PURE;
};

interface IVoFinishSymbol : public IUnknown
{
    // The leader from the symbol to the face it is about.
    STDMETHOD(GetLeader)(IVoFinishLeader** leader) PURE;
};

interface IVoFinishLeader : public IUnknown
{
    // Draws the leader emphasised (non-zero) or plain, in a VoSelectionColour, from the
    // document's next graphics update (IVoDocumentDisplay::UpdateGraphics) on.
    STDMETHOD(SetEmphasis)(SHORT emphasised, LONG colour) PURE;
};

QEL_DECLARE_UUID(IVoSurfaceFinish, "{ED34AF48-11E8-428C-AF6A-5EAAF22921C3}");
QEL_DECLARE_UUID(IVoFinishSymbol, "{13EEC3FC-462D-47FA-875C-43CECC53E244}");
QEL_DECLARE_UUID(IVoFinishLeader, "{5F0B840F-42C4-4683-A560-674D56FCD367}");
QEL_DECLARE_UUID(IVoDocumentDisplay, "{6186C62E-AAFB-4BF3-A067-3F8A6544B3E3}");
QEL_DECLARE_UUID(IVoFaceAppearance, "{5A6302CF-731B-4366-B6A4-17FF6E839CB8}");
QEL_DECLARE_UUID(IVoSelectionStyle, "{3393CE3F-56FF-481C-ACE1-5F4E4DB7792E}");
QEL_DECLARE_UUID(IVoDisplaySettings, "{6FC48D7E-E34E-414F-B7DD-902C023BEE59}");
QEL_DECLARE_UUID(IVoModelStates, "{8B32EEDD-4AAB-4EDA-9115-774FFBBA4AB3}");
QEL_DECLARE_UUID(IVoModelState, "{4C5FD8CD-C505-485B-BE65-4C3EC7270D8A}");
