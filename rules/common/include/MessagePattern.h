// A message string of the language module whose second text is the same for many messages
// (a rule's limit, say): that one is filled in once, and each message only joins its first
// text in, where formatting the whole string for each message would cost many times more.
#pragma once

#include <afxwin.h>

class MessagePattern
{
public:
    MessagePattern(const CString& pattern, const CString& second);

    // The pattern formatted with first and second, exactly as CString::Format makes it.
    CString With(const CString& first) const;

private:
    CString m_pattern;
    CString m_second;
    // Set when the first conversion is a plain %s: the text before it and the rest of the
    // pattern formatted with the second text.
    bool m_joined = false;
    CString m_before;
    CString m_after;
};
