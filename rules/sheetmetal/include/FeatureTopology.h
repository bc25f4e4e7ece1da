// How sheet-metal features sit on the sheet: the feature that carries a hole, the lateral
// faces of a feature, and the sheet thickness of the body that holds a feature.
#pragma once

#include <MOD_COEDGE.h>
#include <SMFRFeature.h>

#include <vector>

class QELSMDocument;

// The feature that carries the hole: its only support feature, else the first support
// feature that lists the hole among its children. out is left as it was when there is none.
void GetHoleSupportFeature(const SMFRFeature* hole, const SMFRFeature*& out);

// Appends the host face of every lateral face entity of the feature.
void GetLateralFaces(const SMFRFeature* feature, std::vector<IFace*>& out);

// Whether the face across the coedge is a lateral face of the feature.
bool IsLateralFaceOfFeature(const MOD_COEDGE& coedge, const SMFRFeature* feature);

// The sheet thickness recorded for the body of the feature's first face (top, then bottom,
// then lateral faces); 0.0 when there is none.
double FeatureSheetThickness(const SMFRFeature* feature, const QELSMDocument* document);
