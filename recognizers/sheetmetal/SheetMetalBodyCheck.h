// Whether a solid body of a part is a sheet-metal body: the part already carries sheet-metal
// features, or a trial conversion of the part to sheet metal from the body's base face gives
// a flattening with a bend. The trial's features are taken out of the part again, whatever
// the trial's outcome, so that the part is left as it was found.
#pragma once

#include <VoPublished.h>

// 1 for a sheet-metal body, 0 otherwise (also for every missing interface or failed call).
int CheckSheetMetalBody(IModelDoc2* part, IBody* body);

// The steps of the check, each on the part's document, part or document services.
int HasSheetMetalFeature(IModelDoc2* part);
int IsSheetMetalFeature(IVoFeature* feature);
void SelectBaseFace(IModelDoc2* part, IEntity* face);
int TrialConvertToSheetMetal(IModelDoc2* part);
int HasOneBendFlattening(IModelDoc2* part);
void RemoveTrialFeatures(IModelDoc2* part);
void FinishTrial(IModelDoc2* part);
