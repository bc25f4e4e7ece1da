// Where a body's machining records sit in its part file, for failure texts.
#pragma once

#include <VoPublished.h>

#include <string>

// "/bodies/<index>/recognition/machining" when the document holds the body; otherwise
// "body <id>: /recognition/machining".
std::string MachiningRecordsPointer(IModelDoc* document, IBody* body);
