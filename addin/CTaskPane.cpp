/*
 * Links the task pane's events to the engine, holding both by raw pointer without a reference of
 * its own. Detach() clears them, so a second call does nothing.
 */
#include "CTaskPane.h"

#include "QELEngine.h"

HRESULT CTaskPane::Attach(QELEngine* engine, IVoTaskpaneView* view)
{
    m_engine = engine;
    m_view = view;
    m_libid = LIBID_VOPublished;
    // Set before the advise, as the template arguments carry only version 0.0.
    m_wMajorVerNum = static_cast<WORD>(engine != nullptr ? engine->EventTypeLibraryVersion() : 0);
    m_wMinorVerNum = 0;
    const HRESULT advised = DispEventAdvise(m_view);
    m_advised = SUCCEEDED(advised);
    return advised;
}

void CTaskPane::Detach()
{
    if (m_advised && m_view != nullptr)
        DispEventUnadvise(m_view);
    m_advised = false;
    m_view = nullptr;
    m_engine = nullptr;
}

HRESULT CTaskPane::OnTaskPaneDestroy()
{
    // The host destroys the pane: the engine forgets it, so the next start makes it anew.
    QELEngine* engine = m_engine;
    // Clears m_engine, hence the local copy above.
    Detach();
    if (engine != nullptr)
        engine->ForgetTaskPane();
    return S_OK;
}

HRESULT CTaskPane::OnTaskPaneNotify1()
{
    return S_OK;
}

HRESULT CTaskPane::OnTaskPaneNotify2()
{
    // Empty after Detach(); a late event then does nothing.
    if (m_engine != nullptr)
    {
        m_engine->RestoreModelView();
        m_engine->RefreshActiveDocument();
    }
    return S_OK;
}
