/*
 * Ties a view to its document by an uncounted pointer, which Close drops after the sinks have been
 * told.
 */
#include "VoModelView.h"

namespace vortell
{
void VoModelView::Initialise(IModelDoc2* document, LONG number)
{
    m_document = document;
    m_number = number;
}

void VoModelView::Close()
{
    // Set before the event, so that a sink closing the view again finds it already closing.
    m_closing = true;
    m_events.Fire(voViewEventDestroying);
    m_document = nullptr;
}

STDMETHODIMP VoModelView::GetDocument(IModelDoc2** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = m_document;
    if (m_document == nullptr)
        return S_FALSE;
    m_document->AddRef();
    return S_OK;
}

STDMETHODIMP VoModelView::GetViewNumber(LONG* number)
{
    if (number == nullptr)
        return E_POINTER;
    *number = m_number;
    return S_OK;
}
} // namespace vortell
