// The fixed metrics of a font (see wingdi.h for the rules).
#pragma once

#include <wingdi.h>

namespace gdi
{
TEXTMETRICW fontMetrics(const LOGFONTW& font);
// Width in pixels of count characters of text in a font with these metrics.
LONG textWidth(const TEXTMETRICW& metrics, int count);
} // namespace gdi
