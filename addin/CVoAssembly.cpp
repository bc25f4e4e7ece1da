/*
 * Ties an assembly wrapper to its document's events: Attach stores the engine and document before
 * advising, and Detach, which the destroy event also runs, unadvises before the engine forgets the
 * document.
 */
#include "CVoAssembly.h"

#include "QELEngine.h"

HRESULT CVoAssembly::Attach(QELEngine* engine, IModelDoc2* document)
{
    m_engine = engine;
    m_document = document;
    m_libid = LIBID_VOPublished;
    m_wMajorVerNum = static_cast<WORD>(engine != nullptr ? engine->EventTypeLibraryVersion() : 0);
    m_wMinorVerNum = 0;
    const HRESULT advised = DispEventAdvise(m_document);
    m_advised = SUCCEEDED(advised);
    return advised;
}

void CVoAssembly::Detach()
{
    // Keeps this wrapper alive to the end, whatever references RemoveDocument drops.
    const CComPtr<IUnknown> self(GetUnknown());
    if (m_advised)
        DispEventUnadvise(m_document);
    m_advised = false;
    if (m_engine != nullptr)
        m_engine->RemoveDocument(m_document);
}

HRESULT CVoAssembly::OnAssemblyDocDestroy()
{
    Detach();
    return S_OK;
}

HRESULT CVoAssembly::OnAssemblyDocNotify5()
{
    return S_OK;
}
