// Reads the moulding records that the part file keeps for a body (the schema is in
// docs/part-file.md): its ribs and the faces the analysis treats apart. Every fault throws
// FRKernelError naming the place in the part file.
#pragma once

#include "IMViewFeature.h"
#include "IMViewWallThickness.h"

#include <VoPublished.h>

#include <memory>
#include <vector>

inline namespace FR_KERNEL_FAMILY
{
// Appends the body's ribs and marks.
void ReadMouldingRecords(IBody* body, std::vector<std::unique_ptr<IMViewRib>>& ribs,
                         IMViewFaceMarks& marks);
} // namespace FR_KERNEL_FAMILY
