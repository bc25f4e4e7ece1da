#include "CActiveDocGuard.h"

CActiveDocGuard::CActiveDocGuard(IVortell* host)
{
    if (host != nullptr && host->GetActiveDocument(&m_document) == S_OK && m_document)
        m_document->EnterGuardedState(VARIANT_TRUE);
}

CActiveDocGuard::~CActiveDocGuard()
{
    // The document entered, even when another one became active meanwhile.
    if (m_document)
        m_document->LeaveGuardedState();
}
