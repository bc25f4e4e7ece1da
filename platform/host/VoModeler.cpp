#include "VoModeler.h"

#include "PartModel.h"

namespace vortell
{
STDMETHODIMP VoModeler::GetLengthTolerance(double* tolerance)
{
    if (tolerance == nullptr)
        return E_POINTER;
    *tolerance = kLengthTolerance;
    return S_OK;
}
} // namespace vortell
