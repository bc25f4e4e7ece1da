/*
 * Makes a finding that passes the offending faces to its base.
 */
#include "TurnCastPartResult.h"

TurnCastPartResult::TurnCastPartResult(const std::vector<QELEntityId>& faces)
    : CMachiningResult(faces, CString())
{
}

TurnCastPartResult::~TurnCastPartResult() = default;
