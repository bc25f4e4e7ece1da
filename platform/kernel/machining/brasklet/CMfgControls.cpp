/*
 * Stores a copy of the body sense controls and flags them as set.
 */
#include "CMfgControls.h"

void CMfgControls::SetBodySenseControls(const CMfgBodySenseControls& controls)
{
    m_bodySense = controls;
    m_hasBodySense = true;
}
