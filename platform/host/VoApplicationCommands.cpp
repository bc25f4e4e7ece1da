// The host's commands that add-ins run: the help command.
#include "VoApplication.h"

#include <cwchar>

namespace vortell
{
namespace
{
constexpr LONG kHelpTexts = 6;

// The six texts of a help command: a one-dimensional array of BSTR (a null text reads as
// empty); false for anything else.
bool ReadHelpTexts(const VARIANT& arguments, std::vector<std::wstring>& texts)
{
    if (arguments.vt != (VT_ARRAY | VT_BSTR) || arguments.parray == nullptr ||
        SafeArrayGetDim(arguments.parray) != 1)
        return false;
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(arguments.parray, 1, &lower);
    SafeArrayGetUBound(arguments.parray, 1, &upper);
    if (upper - lower + 1 != kHelpTexts)
        return false;
    texts.clear();
    for (LONG index = lower; index <= upper; ++index)
    {
        BSTR text = nullptr;
        if (FAILED(SafeArrayGetElement(arguments.parray, &index, &text)))
            return false;
        texts.emplace_back(text != nullptr ? std::wstring(text, SysStringLen(text)) : L"");
        SysFreeString(text);
    }
    return true;
}

// The number a text spells in decimal, or 0.
LONG NumberOf(const std::wstring& text)
{
    return static_cast<LONG>(std::wcstol(text.c_str(), nullptr, 10));
}
} // namespace

STDMETHODIMP VoApplication::RunCommand(LONG command, VARIANT arguments, VARIANT* answer)
{
    if (answer == nullptr)
        return E_POINTER;
    VariantInit(answer);
    std::vector<std::wstring> texts;
    if (command != voCommandAddinHelp || !ReadHelpTexts(arguments, texts))
        return E_INVALIDARG;
    m_helpCommands.push_back({texts});
    if (m_helpAnswer == HelpCommandAnswer::Fail)
        return E_FAIL;
    answer->vt = VT_BOOL;
    answer->boolVal = VARIANT_FALSE;
    if (m_helpAnswer == HelpCommandAnswer::Decline)
        return S_OK;

    CComBSTR helpFile(texts[1].c_str());
    // A null topic file stays null.
    CComBSTR topicFile(texts[3].empty() ? nullptr : texts[3].c_str());
    VARIANT callbackArguments[4];
    for (VARIANT& argument : callbackArguments)
        VariantInit(&argument);
    callbackArguments[0].vt = VT_I4;
    callbackArguments[0].lVal = NumberOf(texts[0]);
    callbackArguments[1].vt = VT_BSTR;
    callbackArguments[1].bstrVal = helpFile;
    callbackArguments[2].vt = VT_I4;
    callbackArguments[2].lVal = NumberOf(texts[2]);
    callbackArguments[3].vt = VT_BSTR;
    callbackArguments[3].bstrVal = topicFile;
    const HRESULT hr = m_addins.CallCallback(
        NumberOf(texts[4]), texts[5],
        std::vector<VARIANT>(std::begin(callbackArguments), std::end(callbackArguments)));
    if (FAILED(hr))
        return hr;
    answer->boolVal = VARIANT_TRUE;
    return S_OK;
}
} // namespace vortell
