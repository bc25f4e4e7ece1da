// Reading the text of a part file in one pass, straight into a PartModel: each edge, face and
// feature is parsed onto a small reused tape and read from there, so that no tree is built
// per element. It takes only what it can read without doubt (see JsonTape) in the order a
// writer gives it (the bodies before the features, the annotations not after the features,
// a body's edges before its faces); for anything else, and for any fault, it declines and
// the full reader reads the file, which also names the place of a fault.
#pragma once

#include "PartModel.h"

#include <optional>
#include <string_view>

namespace vortell
{
// The part, or nothing when the reader declines the text.
std::optional<PartModel> ReadPartText(std::string_view text);
} // namespace vortell
