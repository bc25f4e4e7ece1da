#include "MessagePattern.h"

#include <string>

MessagePattern::MessagePattern(const CString& pattern, const CString& second)
    : m_pattern(pattern), m_second(second)
{
    const int firstAt = pattern.Find(L'%');
    if (firstAt < 0 || pattern.Find(L"%s") != firstAt)
        return;
    m_before = pattern.Left(firstAt);
    m_after.Format(pattern.GetString() + firstAt + 2, second.GetString());
    // A conversion the formatter refuses empties the whole message, not only the rest:
    // such a pattern is formatted whole for each message.
    const CString probe = L"0";
    CString whole;
    whole.Format(pattern, probe.GetString(), second.GetString());
    m_joined = whole == m_before + probe + m_after;
}

CString MessagePattern::With(const CString& first) const
{
    if (m_joined)
    {
        // Joined in one buffer of the full length: appending to a copy would grow it twice.
        std::wstring text;
        text.reserve(m_before.GetLength() + first.GetLength() + m_after.GetLength());
        text.append(m_before.GetString(), m_before.GetLength());
        text.append(first.GetString(), first.GetLength());
        text.append(m_after.GetString(), m_after.GetLength());
        return CString(text.c_str(), static_cast<int>(text.size()));
    }
    CString text;
    text.Format(m_pattern, first.GetString(), m_second.GetString());
    return text;
}
