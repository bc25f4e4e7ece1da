// The tolerance rule's three walks over what the host keeps for a part: the dimensions of
// its features, its tolerance frames, and the tolerances of its tolerance scheme.
#pragma once

#include <VoPublished.h>

class ToleranceCheck;

// The features by position, from the last to the first, and each one's dimensions in order.
void WalkDimensions(IModelDoc2* part, ToleranceCheck& check);
// The tolerance frames among the annotations; their texts are in the document's length
// unit.
void WalkFrames(IVoMarkup* markup, LONG lengthUnit, ToleranceCheck& check);
// The scheme's tolerances; none when the list is null.
void WalkScheme(IVoSchemeList* tolerances, IVoSchemeLinker* linker, ToleranceCheck& check);
