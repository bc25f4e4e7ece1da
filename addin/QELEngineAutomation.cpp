// The automation interface IQELEngine as scripts and the host call it, and the product's
// help.
#include "QELEngine.h"

#include "CAddinPMPage.h"
#include "CVoPart.h"

#include <afxwin.h>
#include <htmlhelp.h>

namespace
{
// The leading slash lets the name be appended straight to the language folder.
constexpr const wchar_t* kHelpFileName = L"/Qelvane.chm";
// Sent to the host as text, so the compiler will not notice if the method HelpErrCallback is
// renamed without it.
constexpr const wchar_t* kHelpCallback = L"HelpErrCallback";

// One accepted part type name and the three flags that SetPartType passes on, in this order.
struct PartTypeFlags
{
    const wchar_t* text;
    int turned;
    int sheetMetal;
    int moulded;
};

// A row sets at most one flag; milling is the row where all three are zero.
constexpr PartTypeFlags kPartTypes[] = {
    {L"mill", 0, 0, 0},
    {L"turn", 1, 0, 0},
    {L"SheetMetal", 0, 1, 0},
    {L"InjectionMolding", 0, 0, 1},
};

// The six texts of the host's help command, as one VARIANT holding an array of BSTR.
HRESULT MakeHelpTexts(const CString& helpPath, LONG cookie, VARIANT& texts)
{
    CString cookieText;
    cookieText.Format(L"%ld", cookie);
    // The cookie travels as decimal text because the array holds only strings; the fourth entry is
    // null and makes a null BSTR.
    const wchar_t* values[] = {L"1",    helpPath.GetString(),   L"207",
                               nullptr, cookieText.GetString(), kHelpCallback};
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 6);
    if (array == nullptr)
        return E_OUTOFMEMORY;
    for (LONG index = 0; index < 6; ++index)
    {
        // SafeArrayPutElement stores its own copy, so this string can be freed at the end of each
        // turn.
        CComBSTR text(values[index]);
        if (const HRESULT hr = SafeArrayPutElement(array, &index, text.m_str); FAILED(hr))
        {
            SafeArrayDestroy(array);
            return hr;
        }
    }
    // VariantInit frees nothing, so the caller must pass an empty VARIANT. From here on it owns
    // the array, and clearing it destroys the array.
    VariantInit(&texts);
    texts.vt = VT_ARRAY | VT_BSTR;
    texts.parray = array;
    return S_OK;
}
} // namespace

STDMETHODIMP QELEngine::InvokeHelp()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    MessageBoxW(nullptr, L"The help document is yet to be integrated. WIP", L"Qelvane", MB_OK);
    return S_OK;
}

STDMETHODIMP QELEngine::InvokeAbout()
{
    return S_OK;
}

STDMETHODIMP QELEngine::InvokeOptions()
{
    return S_FALSE;
}

// Names match without regard to case: "TURN" sets the flags 1, 0, 0. A null or unknown name leaves
// the current process as it was and still returns S_OK.
STDMETHODIMP QELEngine::SetPartType(BSTR iStrPartType)
{
    if (iStrPartType == nullptr)
        return S_OK;
    for (const PartTypeFlags& type : kPartTypes)
    {
        if (_wcsicmp(iStrPartType, type.text) == 0)
        {
            m_params.SetProcessFlags(type.turned, type.sheetMetal, type.moulded);
            break;
        }
    }
    return S_OK;
}

void QELEngine::ShowHelp()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    WriteJournal(kJournalHelp);
    const CString helpPath = m_languageFolder + kHelpFileName;
    if (!m_host)
        return;
    CComPtr<IVortell> application;
    if (FAILED(
            m_host->QueryInterface(__uuidof(IVortell), reinterpret_cast<void**>(&application))) ||
        !application)
    {
        HtmlHelpW(GetDesktopWindow(), helpPath, HH_DISPLAY_TOPIC, 0);
        return;
    }
    CComVariant texts;
    CComVariant answer;
    HRESULT hr = MakeHelpTexts(helpPath, m_cookie, texts);
    if (SUCCEEDED(hr))
        hr = application->RunCommand(voCommandAddinHelp, texts, &answer);
    // The host counts as having shown the help only when it answers with a true VT_BOOL. A failure
    // to build the texts, a failed command, an empty answer or false all end in HTML Help.
    if (FAILED(hr) || answer.vt != VT_BOOL || answer.boolVal == VARIANT_FALSE)
        HtmlHelpW(GetDesktopWindow(), helpPath, HH_DISPLAY_TOPIC, 0);
}

STDMETHODIMP QELEngine::HelpErrCallback(LONG, BSTR, LONG helpTopic, BSTR)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const CString helpPath = m_languageFolder + kHelpFileName;
    // A topic other than zero is opened by its context number, so 12 asks for context 12; zero
    // opens the file at its default topic.
    if (helpTopic != 0)
        HtmlHelpW(GetDesktopWindow(), helpPath, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(helpTopic));
    else
        HtmlHelpW(GetDesktopWindow(), helpPath, HH_DISPLAY_TOPIC, 0);
    return S_OK;
}

STDMETHODIMP QELEngine::DisplayPMP()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (m_samplePage == nullptr)
    {
        CComObject<CAddinPMPage>* page = nullptr;
        if (SUCCEEDED(CComObject<CAddinPMPage>::CreateInstance(&page)))
        {
            // CreateInstance returns an object with no references; this one is the engine's own.
            // If creation fails the member stays null and the next call tries again.
            page->AddRef();
            m_samplePage = page;
        }
    }
    if (m_samplePage != nullptr)
        m_samplePage->Show(m_host);
    return S_OK;
}

// Does nothing without the pane's result client or when the active document has no wrapper.
// RestoreModelView is the counterpart, which InvokeValidator also calls before a run.
STDMETHODIMP QELEngine::ModifyModelViewForQEL()
{
    if (m_resultClient)
        if (CVoPart* part = PartWrapper(ActiveDocument()))
            part->ModifyAppearance();
    return S_OK;
}

STDMETHODIMP QELEngine::RestoreModelView()
{
    if (m_resultClient)
        if (CVoPart* part = PartWrapper(ActiveDocument()))
            part->RestoreAppearance();
    return S_OK;
}
