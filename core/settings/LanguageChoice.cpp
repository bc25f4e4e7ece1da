/*
 * Chooses the interface language and builds the paths of its folder and module. A language passed
 * in takes precedence over the stored setting, and a name outside the accepted list ends as
 * "english".
 */
#include "LanguageChoice.h"

#include "CCommonRegSetting.h"
#include "ModulePath.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr const wchar_t* kAcceptedLanguages[] = {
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
} // namespace

CString ReadCurrentLanguage()
{
    CCommonRegSetting settings;
    CString language;
    settings.GetStringValue(L"CurrentLanguage", &language);
    // This capitalised fallback is not in the accepted list, so ChosenLanguage turns it into
    // "english".
    return language.IsEmpty() ? CString(L"English") : language;
}

bool IsAcceptedLanguage(const CString& language)
{
    // The comparison is case-sensitive: "german" is accepted, "German" is not.
    return std::any_of(std::begin(kAcceptedLanguages), std::end(kAcceptedLanguages),
                       [&](const wchar_t* accepted) { return language == accepted; });
}

CString ChosenLanguage(const CString& current)
{
    const CString language = current.IsEmpty() ? ReadCurrentLanguage() : current;
    return IsAcceptedLanguage(language) ? language : CString(L"english");
}

CString LanguageFolderOf(const CString& modulePath, const CString& language)
{
    // FolderOf is applied twice, so Lang is looked for beside the module's folder, not inside it.
    return FolderOf(FolderOf(modulePath)) + L"/Lang/" + language;
}

CString LanguageModulePathOf(const CString& languageFolder)
{
    return languageFolder + L"/velmorra.so";
}
