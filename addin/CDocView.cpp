/*
 * Ties one model view's events to the engine for as long as the owning part keeps the wrapper.
 * Attach() stores the raw engine and owner pointers and advises; Detach(), also run when the view
 * is destroyed, unadvises and then has the owner drop its entry.
 */
#include "CDocView.h"

#include "CVoPart.h"
#include "QELEngine.h"

HRESULT CDocView::Attach(QELEngine* engine, IVoModelView* view, CVoPart* owner)
{
    m_engine = engine;
    m_view = view;
    m_owner = owner;
    m_libid = LIBID_VOPublished;
    // The sink's template arguments give version 0.0, so the type library's real version must be
    // set before the advise.
    m_wMajorVerNum = static_cast<WORD>(engine != nullptr ? engine->EventTypeLibraryVersion() : 0);
    m_wMinorVerNum = 0;
    const HRESULT advised = DispEventAdvise(m_view);
    m_advised = SUCCEEDED(advised);
    return advised;
}

void CDocView::Detach()
{
    // Held: the owner's entry holds what may be the last reference on this wrapper.
    const CComPtr<IUnknown> self(GetUnknown());
    if (m_advised)
        DispEventUnadvise(m_view);
    m_advised = false;
    if (m_owner != nullptr && m_owner->Kind() == kPartDocumentKind)
        m_owner->RemoveView(m_view);
    m_owner = nullptr;
}

HRESULT CDocView::OnModelViewNotify5()
{
    if (m_owner == nullptr || m_owner->Kind() != kPartDocumentKind || m_engine == nullptr)
        return S_OK;
    // A C++ exception must not cross the COM boundary into the host, so it becomes E_FAIL.
    try
    {
        return m_engine->DisplaySelectedFinding();
    }
    catch (...)
    {
        return E_FAIL;
    }
}

HRESULT CDocView::OnModelViewDestroy()
{
    Detach();
    return S_OK;
}

HRESULT CDocView::OnModelViewNotify1()
{
    return S_OK;
}
