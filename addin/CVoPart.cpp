/*
 * Binds an open part to the engine. Attach advises the part's events and then walks the model
 * views, making a CDocView for each one not yet in the map. The handlers that act pass the event
 * on to the engine when there is one. The destroy event ends the binding through Detach, which
 * stops the events, detaches the view wrappers and lastly has the engine forget the document.
 */
#include "CVoPart.h"

#include "CDocView.h"
#include "QELEngine.h"

#include <vector>

namespace
{
// COM gives an object one fixed IUnknown pointer, so two interface pointers to the same view yield
// the same map key. Null yields null.
CComPtr<IUnknown> IdentityOf(IUnknown* object)
{
    CComPtr<IUnknown> identity;
    if (object != nullptr)
        object->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&identity));
    return identity;
}
} // namespace

CVoPart::~CVoPart() = default;

HRESULT CVoPart::Attach(QELEngine* engine, IModelDoc2* document)
{
    m_engine = engine;
    m_document = document;
    m_libid = LIBID_VOPublished;
    m_wMajorVerNum = static_cast<WORD>(engine != nullptr ? engine->EventTypeLibraryVersion() : 0);
    m_wMinorVerNum = 0;
    const HRESULT advised = DispEventAdvise(m_document);
    m_advised = SUCCEEDED(advised);

    CComPtr<IVoModelView> view;
    if (m_document)
        m_document->GetFirstModelView(&view);
    while (view)
    {
        const CComPtr<IUnknown> identity = IdentityOf(view);
        if (m_views.find(identity) == m_views.end())
        {
            CComObject<CDocView>* wrapper = nullptr;
            if (SUCCEEDED(CComObject<CDocView>::CreateInstance(&wrapper)))
            {
                // CreateInstance returns the wrapper with no reference counted; this takes the
                // first one, before the map's entry adds its own.
                const CComPtr<CComObject<CDocView>> held(wrapper);
                m_views[identity] = ViewEntry{view, held};
                wrapper->Attach(engine, view, this);
            }
        }
        // A fresh pointer receives the successor, because view is still needed as the position to
        // go on from.
        CComPtr<IVoModelView> next;
        m_document->GetNextModelView(view, &next);
        view = next;
    }
    return advised;
}

void CVoPart::Detach()
{
    // Held: forgetting the document releases the engine's reference on this wrapper.
    const CComPtr<IUnknown> self(GetUnknown());
    if (m_advised)
        DispEventUnadvise(m_document);
    m_advised = false;
    // Each detach erases its own entry: the walk takes the next entry first.
    for (auto entry = m_views.begin(); entry != m_views.end();)
    {
        const CComPtr<CComObject<CDocView>> wrapper = entry->second.wrapper;
        // Erasing from a std::map leaves iterators to other entries valid, so the entry moved on
        // to survives the erase.
        ++entry;
        wrapper->Detach();
    }
    if (m_engine != nullptr)
        m_engine->RemoveDocument(m_document);
}

void CVoPart::RemoveView(IVoModelView* view)
{
    const auto found = m_views.find(IdentityOf(view));
    if (found != m_views.end())
        m_views.erase(found);
}

HRESULT CVoPart::OnPartDocDestroy()
{
    // The appearance goes back while the document is still attached, and the engine hears of the
    // closing before Detach makes it forget the document.
    RestoreAppearance();
    if (m_engine != nullptr)
        m_engine->OnPartClosing();
    Detach();
    return S_OK;
}

HRESULT CVoPart::OnPartDocStateStep()
{
    if (m_engine != nullptr)
        m_engine->UpdateModeFromHistory();
    return S_OK;
}

HRESULT CVoPart::OnPartDocNotify5()
{
    return S_OK;
}

HRESULT CVoPart::OnPartDocChange()
{
    if (m_engine != nullptr)
        m_engine->NoteDocumentModified();
    return S_OK;
}

HRESULT CVoPart::OnPartDocCheckpoint(BSTR)
{
    if (m_engine != nullptr)
        m_engine->NoteDocumentCheckpoint();
    return S_OK;
}

HRESULT CVoPart::OnPartDocNotify37(BSTR)
{
    if (m_engine != nullptr)
        m_engine->NoteDocumentModified();
    return S_OK;
}

HRESULT CVoPart::OnPartDocNotify24()
{
    return S_OK;
}

HRESULT CVoPart::OnPartDocUnitsChange()
{
    if (m_engine != nullptr)
        m_engine->OnDocumentUnitsChanged();
    return S_OK;
}

HRESULT CVoPart::OnPartDocRestoreView(BSTR)
{
    if (m_engine != nullptr)
        m_engine->RestoreModelView();
    return S_OK;
}
