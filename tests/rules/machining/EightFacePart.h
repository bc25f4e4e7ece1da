// The stand-in host with a part of eight planar faces open; the faces serve as the faces
// of test features. Throws when the part cannot be opened.
#pragma once

#include "MachiningFeatures.h"

#include <VoPublished.h>
#include <atlbase.h>

class EightFacePart
{
public:
    EightFacePart();

    CComPtr<IVortell> host;
    CComPtr<IModelDoc2> part;
    Faces faces;
};
