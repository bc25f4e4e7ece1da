/*
 * Reads the values of one tolerance from the part's scheme. The getters look the tolerance up
 * afresh on each call and test their out pointers before writing.
 */
#include "VoSchemeTolerance.h"

namespace vortell
{
const SchemeTolerance& VoSchemeTolerance::tolerance() const
{
    // Precondition: the part has a scheme and m_index lies within it.
    return (*markup().scheme)[static_cast<std::size_t>(m_index)];
}

STDMETHODIMP VoSchemeTolerance::GetLimits(double* lower, double* upper)
{
    if (lower == nullptr || upper == nullptr)
        return E_POINTER;
    *lower = tolerance().lower;
    *upper = tolerance().upper;
    return S_OK;
}

STDMETHODIMP VoSchemeTolerance::GetChamferForm(LONG* form)
{
    if (form == nullptr)
        return E_POINTER;
    // A form is optional: without one, *form is left as it was.
    if (!tolerance().chamferForm)
        return VO_E_NOVALUE;
    *form = *tolerance().chamferForm;
    return S_OK;
}

STDMETHODIMP VoSchemeTolerance::GetWidth(double* width)
{
    if (width == nullptr)
        return E_POINTER;
    if (!tolerance().width)
        return VO_E_NOVALUE;
    *width = *tolerance().width;
    return S_OK;
}

STDMETHODIMP VoSchemeTolerance::GetWidths(double* patternWidth, double* featureWidth)
{
    if (patternWidth == nullptr || featureWidth == nullptr)
        return E_POINTER;
    *patternWidth = *tolerance().width;
    *featureWidth = tolerance().featureWidth;
    return S_OK;
}
} // namespace vortell
