/*
 * Connects the engine to its host and parts them again. ConnectToHost keeps the host's interface,
 * reads its revision and language, and only from revision 14 on registers callbacks, advises
 * events and adds the menu item. AddMenus loads the language module from a folder named after that
 * language, so the language must be read first. DisconnectFromHost undoes the events and the menu
 * under the same revision limit. The document queries ask the host afresh on each call and treat a
 * missing host or document as an answer, not an error.
 */
#include "QELEngine.h"

#include "CAddinPMPage.h"
#include "CHoleStdDrillSizeDlg.h"
#include "CQELResultEventSink.h"
#include "CTaskPane.h"
#include "CVoPart.h"
#include "QELResultClient.h"

#include <afxwin.h>
#include <win32/utf8.h>

#include <cstdlib>
#include <string>

namespace
{
// Set by AddMenus, cleared by the engine's destructor.
QELEngine* s_engine = nullptr;

constexpr LONG kPartDocuments = 1;
constexpr LONG kMenuPosition = 3;
constexpr const wchar_t* kMenuCallback = L"StartQelvane";
constexpr const wchar_t* kMenuHint = L"Qelvane";
constexpr const wchar_t* kLanguageModuleName = L"velmorra.so";
constexpr const wchar_t* kFallbackLanguage = L"english";

// Takes over a BSTR the host handed out: copies it, frees it, and gives an empty text for null.
CString TakeText(BSTR text)
{
    CString copy(text != nullptr ? text : L"");
    SysFreeString(text);
    return copy;
}

// The number formed by the text's leading decimal digits, 0 without any.
int LeadingNumber(const CString& text)
{
    const std::string narrow = win32::toUtf8(text.GetString());
    int number = 0;
    for (char c : narrow)
    {
        // Stops at the first other character, so "34.1.0" gives 34 and "v34" gives 0. The size
        // limit ends long runs of digits before int can overflow: the largest result is 1000009.
        if (c < '0' || c > '9' || number > 100000)
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The text before the last "/", empty when there is none.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(L'/');
    return slash < 0 ? CString() : path.Left(slash);
}
} // namespace

QELEngine::QELEngine() = default;

QELEngine::~QELEngine()
{
    SaveRuleParameters();
    CloseResultPane();
    if (m_samplePage != nullptr)
        m_samplePage->Release();
    // Another engine may have run AddMenus since; its registration must stay.
    if (s_engine == this)
        s_engine = nullptr;
}

QELEngine* QELEngine::ModuleEngine()
{
    return s_engine;
}

STDMETHODIMP QELEngine::ConnectToHost(IDispatch* host, LONG cookie, VARIANT_BOOL* connected)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (connected == nullptr)
        return E_POINTER;
    m_cookie = cookie;
    // Empties the pointer for the query below, so a host without IVortell leaves it null and the
    // connection is refused.
    m_host.Release();
    if (host != nullptr)
        host->QueryInterface(__uuidof(IVortell), reinterpret_cast<void**>(&m_host));
    if (!m_host)
    {
        *connected = VARIANT_FALSE;
        return E_NOINTERFACE;
    }

    BSTR revision = nullptr;
    m_host->GetRevision(&revision);
    m_hostMajorRevision = LeadingNumber(TakeText(revision));
    BSTR language = nullptr;
    m_host->GetLanguage(&language);
    m_hostLanguage = TakeText(language);
    // Saved before AddMenus switches to the language module, so that RestoreInitialResources can
    // go back to it.
    m_initialResourceHandle = AfxGetResourceHandle();

    // An older host is not an error: the call still returns S_OK, and only connected says no.
    if (m_hostMajorRevision < 14)
    {
        *connected = VARIANT_FALSE;
    }
    else
    {
        // The full width of the handle: it is an address on this platform.
        m_host->RegisterAddinCallbacks(
            static_cast<LONGLONG>(reinterpret_cast<INT_PTR>(AfxGetInstanceHandle())),
            static_cast<IQELEngine*>(this), m_cookie);
        AdviseHostEvents();
        AddMenus();
        *connected = VARIANT_TRUE;
    }

    m_journal.Release();
    m_host->QueryInterface(__uuidof(IVoJournal), reinterpret_cast<void**>(&m_journal));
    return S_OK;
}

STDMETHODIMP QELEngine::DisconnectFromHost(VARIANT_BOOL* disconnected)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (disconnected == nullptr)
        return E_POINTER;
    if (!m_host)
    {
        *disconnected = VARIANT_FALSE;
        return E_NOTIMPL;
    }
    // The steps that may need the host come before m_host is released; RemoveMenus, for one,
    // removes nothing without it.
    SaveRuleParameters();
    CloseResultPane();
    if (m_hostMajorRevision > 13)
    {
        UnadviseHostEvents();
        RemoveMenus();
    }
    m_journal.Release();
    m_host.Release();
    *disconnected = VARIANT_TRUE;
    return S_OK;
}

int QELEngine::GetHostMajorRevision()
{
    if (!m_host)
        return 0;
    BSTR revision = nullptr;
    m_host->GetRevision(&revision);
    CString text = TakeText(revision);
    return LeadingNumber(text.Trim());
}

void QELEngine::EditStandardHoleSizes()
{
    ::EditStandardHoleSizes(this);
}

bool QELEngine::IsActiveDocumentBusy()
{
    // No host or no active document counts as busy, so a caller that waits for false never goes on
    // without a document.
    if (!m_host)
        return true;
    CComPtr<IModelDoc2> document;
    if (m_host->GetActiveDocument(&document) != S_OK || !document)
        return true;
    LONG busy = 0;
    document->GetBusyState(&busy);
    return busy != 0;
}

int QELEngine::EventTypeLibraryVersion() const
{
    // 34 gives 34, 33 gives 0. The document wrappers store the result as the major version of the
    // events' type library.
    return m_hostMajorRevision >= 34 ? m_hostMajorRevision : 0;
}

void QELEngine::LoadLanguageResources()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    wchar_t path[1000] = {};
    // The limit of 999 leaves the last of the 1000 zeroed characters alone, so even a cut path is
    // terminated.
    GetModuleFileNameW(AfxGetInstanceHandle(), path, 999);
    m_modulePath = path;
    // Two levels up: "/opt/app/bin/addin.so" gives "/opt/app", and the language folder becomes
    // "/opt/app/Lang/" plus the language.
    const CString parent = FolderOf(FolderOf(m_modulePath));
    m_languageFolder = parent + L"/Lang/" + m_hostLanguage;
    m_languageModule = LoadLibraryW(m_languageFolder + L"/" + kLanguageModuleName);
    if (m_languageModule == nullptr)
    {
        // No module for the host's language: the English one serves instead.
        const CString fallback = parent + L"/Lang/" + kFallbackLanguage;
        m_languageModule = LoadLibraryW(fallback + L"/" + kLanguageModuleName);
        if (m_languageModule != nullptr)
            m_languageFolder = fallback;
    }
    // Without any language module the texts keep coming from where they came before.
    if (m_languageModule != nullptr)
        AfxSetResourceHandle(m_languageModule);
}

void QELEngine::RestoreInitialResources()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    AfxSetResourceHandle(m_initialResourceHandle);
}

void QELEngine::AddMenus()
{
    // Comes first because it also sets m_modulePath, from which the bitmap's path is built.
    LoadLanguageResources();
    s_engine = this;
    if (!m_host)
        return;
    BSTR menuName = nullptr;
    m_host->GetMenuName(voMenuTools, &menuName);
    // A menu called "Tools" gives "&Qelvane...@Tools".
    const CString item = CString(L"&Qelvane...@") + TakeText(menuName);
    const CString bitmap = FolderOf(m_modulePath) + L"/qelvane_menu.bmp";
    CComBSTR itemText(item.GetString());
    CComBSTR callback(kMenuCallback);
    CComBSTR hint(kMenuHint);
    CComBSTR bitmapPath(bitmap.GetString());
    LONG status = 0;
    m_host->AddMenuItem(kPartDocuments, m_cookie, itemText, kMenuPosition, callback, nullptr, hint,
                        bitmapPath, &status);
}

void QELEngine::RemoveMenus()
{
    LoadLanguageResources();
    if (!m_host)
        return;
    BSTR menuName = nullptr;
    m_host->GetMenuName(voMenuTools, &menuName);
    CComBSTR itemText((CString(L"Qelvane...@") + TakeText(menuName)).GetString());
    CComBSTR callback(kMenuCallback);
    VARIANT_BOOL removed = VARIANT_FALSE;
    m_host->RemoveMenuItem(kPartDocuments, itemText, callback, &removed);
}

bool QELEngine::IsActiveDocumentPart()
{
    if (!m_host)
        return false;
    CComPtr<IModelDoc2> document;
    if (m_host->GetActiveDocument(&document) != S_OK || !document)
        return false;
    LONG type = 0;
    return SUCCEEDED(document->GetDocumentType(&type)) && type == voDocumentPart;
}

HRESULT QELEngine::QueryActiveDocIsPart(int* isPart)
{
    if (isPart == nullptr)
        return E_POINTER;
    *isPart = 0;
    // No host, no document or another kind of document all give 0 with S_OK; only a null isPart is
    // an error.
    if (IsActiveDocumentPart())
        *isPart = 1;
    return S_OK;
}
