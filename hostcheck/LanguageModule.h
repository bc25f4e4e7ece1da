// The language resource module of the host's language, loaded as the add-in loads it
// while connecting: the check run's status texts come from it.
#pragma once

#include <VoPublished.h>
#include <afx.h>

namespace qelvane::hostcheck
{
class LanguageModule
{
public:
    // From the language folder beside the program's own folder; a missing module gives
    // empty texts.
    explicit LanguageModule(IVortell* host);
    ~LanguageModule();
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    // Empty when the module or the string is missing.
    CString Text(UINT id) const;

private:
    HMODULE m_module = nullptr;
};
} // namespace qelvane::hostcheck
