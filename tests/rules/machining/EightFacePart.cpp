/*
 * Takes the document and faces from the host member, which must be declared before them, and
 * throws unless there are eight faces.
 */
#include "EightFacePart.h"

#include <stdexcept>

EightFacePart::EightFacePart() : part(host.document()), faces(host.faces(0))
{
    if (faces.size() != 8)
        throw std::runtime_error("eight-faces.json: not eight faces");
}
