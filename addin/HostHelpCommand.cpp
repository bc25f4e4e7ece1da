/*
 * Packs six texts into a BSTR array, has the host run its help command with them and turns every
 * failure on the way into false.
 */
#include "HostHelpCommand.h"

#include <atlbase.h>

namespace
{
constexpr const wchar_t* kHelpCallback = L"HelpErrCallback";
constexpr LONG kTextCount = 6;
} // namespace

bool RunHostHelpCommand(IVortell* host, const CString& helpFile, LPCWSTR topic, LONG cookie)
{
    if (host == nullptr)
        return false;
    CString cookieText;
    cookieText.Format(L"%d", static_cast<int>(cookie));
    // These are borrowed pointers, so cookieText has to outlive the loop; the fourth text is left
    // null.
    const wchar_t* values[kTextCount] = {L"1",    helpFile.GetString(),   topic,
                                         nullptr, cookieText.GetString(), kHelpCallback};
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, kTextCount);
    if (array == nullptr)
        return false;
    for (LONG index = 0; index < kTextCount; ++index)
    {
        const CComBSTR text(values[index]);
        // SafeArrayPutElement stores its own copy, so text can free its string each round.
        if (FAILED(SafeArrayPutElement(array, &index, text.m_str)))
        {
            SafeArrayDestroy(array);
            return false;
        }
    }
    CComVariant texts;
    // From here the variant owns the array and destroys it when the function returns.
    texts.vt = VT_ARRAY | VT_BSTR;
    texts.parray = array;
    CComVariant answer;
    const HRESULT hr = host->RunCommand(voCommandAddinHelp, texts, &answer);
    return SUCCEEDED(hr) && answer.vt == VT_BOOL && answer.boolVal != VARIANT_FALSE;
}
