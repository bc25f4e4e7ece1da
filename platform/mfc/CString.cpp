#include "mfc/CString.h"

#include "mfc/ModuleState.h"

#include <win32/utf8.h>

#include <algorithm>
#include <cassert>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <string_view>

namespace
{
constexpr std::wstring_view whiteSpace = L" \t\n\v\f\r";

std::wstring_view view(LPCWSTR text)
{
    return text ? std::wstring_view(text) : std::wstring_view();
}

// Case mapping of the "C" locale, whatever locale the process has chosen.
locale_t classicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

CString::CString(LPCWSTR text) : m_text(view(text)) {}

CString::CString(LPCWSTR text, int length)
    : m_text(text && length > 0 ? std::wstring(text, static_cast<std::size_t>(length))
                                : std::wstring())
{
}

CString::CString(LPCSTR text) : m_text(win32::fromUtf8(text ? text : "")) {}

CString::CString(LPCSTR text, int length)
    : m_text(text && length > 0
                 ? win32::fromUtf8(std::string_view(text, static_cast<std::size_t>(length)))
                 : std::wstring())
{
}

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
    assert(index >= 0 && index <= GetLength());
    return m_text.c_str()[index];
}

void CString::SetAt(int index, wchar_t ch)
{
    assert(index >= 0 && index < GetLength());
    m_text[static_cast<std::size_t>(index)] = ch;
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

int CString::CompareNoCase(LPCWSTR text) const
{
    return sign(_wcsicmp(GetString(), text ? text : L""));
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

int CString::FindOneOf(LPCWSTR chars) const
{
    const auto found = m_text.find_first_of(view(chars));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    CString part;
    part.m_text = m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    return part;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t ch)
{
    return TrimRight(ch).TrimLeft(ch);
}
CString& CString::Trim(LPCWSTR chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft()
{
    return TrimLeft(whiteSpace.data());
}

CString& CString::TrimLeft(wchar_t ch)
{
    const wchar_t chars[] = {ch, L'\0'};
    return TrimLeft(chars);
}

CString& CString::TrimLeft(LPCWSTR chars)
{
    const auto first = m_text.find_first_not_of(view(chars));
    m_text.erase(0, first == std::wstring::npos ? m_text.size() : first);
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(whiteSpace.data());
}

CString& CString::TrimRight(wchar_t ch)
{
    const wchar_t chars[] = {ch, L'\0'};
    return TrimRight(chars);
}

CString& CString::TrimRight(LPCWSTR chars)
{
    const auto last = m_text.find_last_not_of(view(chars));
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeLower()
{
    for (auto& ch : m_text)
        ch = static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), classicLocale()));
    return *this;
}

CString& CString::MakeUpper()
{
    for (auto& ch : m_text)
        ch = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(ch), classicLocale()));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

int CString::Replace(wchar_t oldChar, wchar_t newChar)
{
    int count = 0;
    for (auto& ch : m_text)
        if (ch == oldChar)
        {
            ch = newChar;
            ++count;
        }
    return count;
}

int CString::Replace(LPCWSTR oldText, LPCWSTR newText)
{
    const std::wstring_view from = view(oldText);
    const std::wstring_view to = view(newText);
    if (from.empty())
        return 0;
    std::wstring result;
    int count = 0;
    std::size_t position = 0;
    for (auto found = m_text.find(from); found != std::wstring::npos;
         found = m_text.find(from, position))
    {
        result.append(m_text, position, found - position);
        result += to;
        position = found + from.size();
        ++count;
    }
    if (count > 0)
    {
        result.append(m_text, position);
        m_text = std::move(result);
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    const auto removed = std::erase(m_text, ch);
    return static_cast<int>(removed);
}

int CString::Delete(int index, int count)
{
    index = std::max(index, 0);
    if (index < GetLength() && count > 0)
        m_text.erase(static_cast<std::size_t>(index),
                     static_cast<std::size_t>(std::min(count, GetLength() - index)));
    return GetLength();
}

int CString::Insert(int index, wchar_t ch)
{
    const wchar_t text[] = {ch, L'\0'};
    return Insert(index, text);
}

int CString::Insert(int index, LPCWSTR text)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<std::size_t>(index), view(text));
    return GetLength();
}

LPWSTR CString::GetBuffer()
{
    return m_text.data();
}

LPWSTR CString::GetBuffer(int minLength)
{
    // The room beyond the text is null, so that ReleaseBuffer(-1) finds the end
    // of what the caller wrote.
    if (minLength > GetLength())
        m_text.resize(static_cast<std::size_t>(minLength));
    return m_text.data();
}

LPWSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(std::wcslen(m_text.data()));
    assert(newLength <= GetLength());
    m_text.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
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

void CString::AppendFormat(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::AppendFormatV(LPCWSTR format, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    if (length <= 0)
        return;
    const std::size_t start = m_text.size();
    m_text.resize(start + static_cast<std::size_t>(length));
    const int written =
        _vsnwprintf(m_text.data() + start, static_cast<std::size_t>(length) + 1, format, args);
    m_text.resize(start + static_cast<std::size_t>(std::clamp(written, 0, length)));
}

BOOL CString::LoadString(UINT id)
{
    return LoadString(AfxGetResourceHandle(), id);
}

BOOL CString::LoadString(HINSTANCE instance, UINT id)
{
    // With no buffer size LoadStringW hands out the resource text itself, whole.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (text == nullptr || length <= 0)
        m_text.clear();
    else
        m_text.assign(text, static_cast<std::size_t>(length));
    return !m_text.empty();
}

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
