#pragma once

#include <afx.h>

// Every library chooses its user-interface language the same way when it starts:
// the language recorded in the common settings, and its resource module in the
// language folder beside the libraries' own folder.

// "CurrentLanguage" of the common settings; an empty or missing value reads as "English".
CString ReadCurrentLanguage();

// True for the accepted language names, a fixed list (exact, case-sensitive).
bool IsAcceptedLanguage(const CString& language);

// The language a library starts with: current, or the stored one when current is empty;
// a name that is not accepted gives "english".
CString ChosenLanguage(const CString& current);

// The parent of the module's folder, then "/Lang/" and the language.
CString LanguageFolderOf(const CString& modulePath, const CString& language);

// The language resource module in a language folder.
CString LanguageModulePathOf(const CString& languageFolder);
