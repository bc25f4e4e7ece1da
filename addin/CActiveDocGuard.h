// Holds the active document in the host's guarded state for the life of the scope (a check
// run): entered on the document active at the start, left on that same document.
#pragma once

#include <VoPublished.h>
#include <atlbase.h>

class CActiveDocGuard
{
public:
    explicit CActiveDocGuard(IVortell* host);
    ~CActiveDocGuard();
    CActiveDocGuard(const CActiveDocGuard&) = delete;
    CActiveDocGuard& operator=(const CActiveDocGuard&) = delete;

private:
    CComPtr<IModelDoc2> m_document;
};
