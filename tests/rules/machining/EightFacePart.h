// The stand-in host with a part of eight planar faces open; the faces serve as the faces
// of test features. Throws when the part cannot be opened.
#pragma once

#include "MachiningFeatures.h"

#include <HostPart.h>

class EightFacePart
{
public:
    EightFacePart();

    qelvane::test::HostPart host{"eight-faces.json"};
    CComPtr<IModelDoc2> part;
    Faces faces;
};
