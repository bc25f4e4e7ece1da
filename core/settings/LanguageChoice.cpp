#include "LanguageChoice.h"

#include "CCommonRegSetting.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr const wchar_t* AcceptedLanguages[] = {
    L"chinese-simplified",
    L"chinese",
    L"czech",
    L"english",
    L"french",
    L"german",
    L"italian",
    L"japanese",
    L"korean",
    L"polish",
    L"russian",
    L"portuguese-brazilian",
    L"spanish",
    L"turkish",
};

// Everything before the last separator; empty when there is none.
CString FolderOf(const CString& path)
{
    return path.Left(std::max(path.ReverseFind(L'/'), 0));
}
} // namespace

CString ReadCurrentLanguage()
{
    CCommonRegSetting settings;
    CString language;
    settings.GetStringValue(L"CurrentLanguage", &language);
    return language.IsEmpty() ? CString(L"English") : language;
}

bool IsAcceptedLanguage(const CString& language)
{
    return std::any_of(std::begin(AcceptedLanguages), std::end(AcceptedLanguages),
                       [&](const wchar_t* accepted) { return language == accepted; });
}

CString LanguageFolderOf(const CString& modulePath, const CString& language)
{
    return FolderOf(FolderOf(modulePath)) + L"/Lang/" + language;
}
