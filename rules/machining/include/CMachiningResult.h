// Base of the machining findings: the offending faces and a message formatted once, when
// the finding is made, so later changes of decimal places or language leave it as it is.
#pragma once

#include "MirelokApi.h"

#include <CQelRulesApp.h>
#include <QELResult.h>

#include <vector>

class MIRELOK_API CMachiningResult : public QELResult
{
public:
    ~CMachiningResult() override;

    const wchar_t* getMessage() const override;

    // The message string of the language module with its placeholders filled by the texts;
    // empty when the string is missing.
    template <class... Texts>
    static CString FormatMessageText(UINT messageId, const Texts&... texts)
    {
        return FormatPattern(g_pQelRulesApp->LoadText(messageId), texts...);
    }
    // The same with the message string already loaded.
    template <class... Texts>
    static CString FormatPattern(const CString& pattern, const Texts&... texts)
    {
        CString text;
        text.Format(pattern, texts.GetString()...);
        return text;
    }

    CString message;

protected:
    // Taken by value: a finding made from a list of faces just read keeps that list.
    CMachiningResult(std::vector<QELEntityId> faces, CString message);
};
