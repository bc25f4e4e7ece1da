/*
 * Switches the resource handle of the add-in's own module state and puts the old one back. The
 * shared flag marks the outermost scope, and m_active tells each object whether it is the one to
 * restore.
 */
#include "CLangResourceScope.h"

#include "QELEngine.h"

#include <afxwin.h>

namespace
{
// Set while a scope is active; module-wide, on the host's user-interface thread only.
bool s_scopeActive = false;
} // namespace

CLangResourceScope::CLangResourceScope()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    m_savedHandle = AfxGetResourceHandle();
    // An inner scope leaves with m_active false, so its destructor neither restores the handle nor
    // clears the flag while the outer scope still runs.
    if (s_scopeActive)
        return;
    if (QELEngine* engine = QELEngine::ModuleEngine(); engine != nullptr)
        AfxSetResourceHandle(engine->LanguageModule());
    s_scopeActive = true;
    m_active = true;
}

CLangResourceScope::~CLangResourceScope()
{
    if (!m_active)
        return;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (m_savedHandle != nullptr)
        AfxSetResourceHandle(m_savedHandle);
    s_scopeActive = false;
}
