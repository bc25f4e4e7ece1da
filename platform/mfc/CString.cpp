/*
 * Implements a string class over std::wstring. Narrow text is taken as UTF-8 and converted on the
 * way in, and null pointers count as empty text. Searches return -1 when nothing is found, and the
 * short forms of trimming and formatting lead to one worker each. Resource strings come from the
 * module's current resource handle unless an instance is given.
 */
#include "mfc/CString.h"

#include "mfc/ModuleState.h"

#include <win32/format.h>
#include <win32/utf8.h>

#include <algorithm>
#include <cassert>
#include <string_view>

namespace
{
constexpr std::wstring_view kWhiteSpace = L" \t\n\v\f\r";

// A null pointer becomes an empty view; building a string_view from null directly would be
// undefined.
std::wstring_view view(LPCWSTR text)
{
    return text ? std::wstring_view(text) : std::wstring_view();
}

// Reduces a comparison to -1, 0 or 1: for 5 it is 1 - 0, for -5 it is 0 - 1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

void trimFront(std::wstring& text, std::wstring_view chars)
{
    const auto first = text.find_first_not_of(chars);
    // For "  ab" the first kept index is 2, so two characters go; when every character is in the
    // set, the whole text goes.
    text.erase(0, first == std::wstring::npos ? text.size() : first);
}

void trimBack(std::wstring& text, std::wstring_view chars)
{
    const auto last = text.find_last_not_of(chars);
    // For "ab  " the last kept index is 1, so erasing starts at 2.
    text.erase(last == std::wstring::npos ? 0 : last + 1);
}
} // namespace

CString::CString(LPCWSTR text) : m_text(view(text)) {}

// The length is taken at its word: that many characters must be readable, and nulls among them are
// kept.
CString::CString(LPCWSTR text, int length)
    : m_text(text && length > 0 ? std::wstring(text, static_cast<std::size_t>(length))
                                : std::wstring())
{
}

CString::CString(LPCSTR text) : m_text(win32::fromUtf8(text ? text : "")) {}

// The length counts bytes, not characters: a two-byte UTF-8 sequence yields one character.
CString::CString(LPCSTR text, int length)
    : m_text(text && length > 0
                 ? win32::fromUtf8(std::string_view(text, static_cast<std::size_t>(length)))
                 : std::wstring())
{
}

// A negative repeat is raised to 0, as the cast to an unsigned size would make it huge.
CString::CString(wchar_t ch, int repeat) : m_text(static_cast<std::size_t>(std::max(repeat, 0)), ch)
{
}

CString& CString::operator=(LPCWSTR text)
{
    m_text = view(text);
    return *this;
}

CString& CString::operator=(LPCSTR text)
{
    m_text = win32::fromUtf8(text ? text : "");
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_text.assign(1, ch);
    return *this;
}

wchar_t CString::GetAt(int index) const
{
    // An index equal to the length is allowed and reads the terminator.
    assert(index >= 0 && index <= GetLength());
    return m_text.c_str()[index];
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(LPCWSTR text)
{
    m_text += view(text);
    return *this;
}

CString& CString::operator+=(LPCSTR text)
{
    m_text += win32::fromUtf8(text ? text : "");
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    m_text += ch;
    return *this;
}

int CString::Compare(LPCWSTR text) const
{
    return sign(m_text.compare(view(text)));
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const auto found = m_text.find(ch, static_cast<std::size_t>(start));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::Find(LPCWSTR text, int start) const
{
    // Unlike the search for a character, a start at the very end is allowed, because empty text is
    // found there: in "abc" from 3 the answer is 3.
    if (start < 0 || start > GetLength())
        return -1;
    const auto found = m_text.find(view(text), static_cast<std::size_t>(start));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(wchar_t ch) const
{
    const auto found = m_text.rfind(ch);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

CString CString::Left(int count) const
{
    // Of "abc", a count of 10 gives the whole text and -1 gives none.
    return CString(m_text.c_str(), std::clamp(count, 0, GetLength()));
}

CString& CString::Trim()
{
    // The view covers a whole literal, so its data is null-terminated, as the pointer overload
    // needs.
    return Trim(kWhiteSpace.data());
}

CString& CString::Trim(wchar_t ch)
{
    const wchar_t chars[] = {ch, L'\0'};
    return Trim(chars);
}

CString& CString::Trim(LPCWSTR chars)
{
    // Trimming the back first leaves fewer characters to shift when the front is erased.
    trimBack(m_text, view(chars));
    trimFront(m_text, view(chars));
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(kWhiteSpace.data());
}

CString& CString::TrimRight(wchar_t ch)
{
    const wchar_t chars[] = {ch, L'\0'};
    return TrimRight(chars);
}

CString& CString::TrimRight(LPCWSTR chars)
{
    trimBack(m_text, view(chars));
    return *this;
}

CString& CString::MakeLower()
{
    // The size passed has to include the terminator.
    _wcslwr_s(m_text.data(), m_text.size() + 1);
    return *this;
}

void CString::Format(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCWSTR format, va_list args)
{
    Empty();
    AppendFormatV(format, args);
}

void CString::AppendFormatV(LPCWSTR format, va_list args)
{
    // With no result from formatting the text stays as it was, which after FormatV means empty.
    if (const auto text = win32::formatWide(format, args))
        m_text += *text;
}

BOOL CString::LoadString(UINT id)
{
    return LoadString(AfxGetResourceHandle(), id);
}

BOOL CString::LoadString(HINSTANCE instance, UINT id)
{
    // With no buffer size LoadStringW hands out the resource text itself, whole.
    const wchar_t* text = nullptr;
    // The function stores a pointer where it would otherwise expect a buffer. That text need not
    // be null-terminated, so the returned length decides how much is copied.
    const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (text == nullptr || length <= 0)
        m_text.clear();
    else
        m_text.assign(text, static_cast<std::size_t>(length));
    // A missing string and an empty one both give FALSE.
    return !m_text.empty();
}

// The operators below work on a copy of the left side and append to it, so neither operand
// changes.
CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, LPCWSTR b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(LPCWSTR a, const CString& b)
{
    // The left side is a bare pointer, so it becomes a CString first; null gives an empty start.
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, wchar_t b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(wchar_t a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}
