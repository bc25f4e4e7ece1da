// Reading the text of a part file in one pass, straight into a PartModel: each edge, face and
// feature is parsed onto a small reused tape and read from there, so that no tree is built
// per element, and the text is held a window at a time, never whole. It takes only what it can read
// without doubt (see JsonTape) in the order a writer gives it (the bodies before the features, the
// annotations not after the features, a body's edges before its faces); for anything else, and for
// any fault, it declines and the full reader reads the file, which also names the place of a fault.
#pragma once

#include "PartModel.h"
#include "vortell/VortellApi.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace vortell
{
// The next bytes of the text, written to the start of the span; how many, 0 at the end.
using TextPieces = std::function<std::size_t(std::span<char>)>;

// The window starts this large and doubles whenever one element does not fit it; a body's
// records, which may be most of the text, are gathered apart instead.
constexpr std::size_t kPartTextWindow = std::size_t{1} << 20;

// The part, or nothing when the reader declines the text. What `pieces` throws goes through.
VORTELL_API std::optional<PartModel> ReadPartText(const TextPieces& pieces,
                                                  std::size_t windowBytes = kPartTextWindow);
} // namespace vortell
