// CComBSTR: one owned BSTR.
#pragma once

#include <oleauto.h>

#include <cwchar>
#include <memory>
#include <utility>

// Owns one BSTR and frees it on destruction, on assignment and in Empty. Null is a valid state
// with length 0, but it does not compare equal to an empty string. Attach and Detach pass
// ownership in and out without copying.
class CComBSTR
{
public:
    CComBSTR() noexcept = default;
    CComBSTR(LPCOLESTR text) : m_str(SysAllocString(text)) {}
    CComBSTR(int length, LPCOLESTR text) : m_str(SysAllocStringLen(text, length)) {}
    CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
    ~CComBSTR() { SysFreeString(m_str); }

    CComBSTR& operator=(const CComBSTR& other)
    {
        // The class overloads operator&, which would give a BSTR*, so the self-assignment test
        // needs std::addressof.
        if (this != std::addressof(other))
        {
            BSTR copy = other.Copy();
            SysFreeString(m_str);
            m_str = copy;
        }
        return *this;
    }
    CComBSTR& operator=(CComBSTR&& other) noexcept
    {
        if (this != std::addressof(other))
        {
            SysFreeString(m_str);
            m_str = std::exchange(other.m_str, nullptr);
        }
        return *this;
    }
    CComBSTR& operator=(LPCOLESTR text)
    {
        // Copied before the old string is freed, so text may point into the string held here.
        BSTR copy = SysAllocString(text);
        SysFreeString(m_str);
        m_str = copy;
        return *this;
    }

    operator BSTR() const noexcept { return m_str; }
    // For out parameters: the text must be empty, or it would leak.
    BSTR* operator&() noexcept { return &m_str; }
    bool operator!() const noexcept { return m_str == nullptr; }
    bool operator==(LPCOLESTR text) const
    {
        if (m_str == nullptr || text == nullptr)
            return m_str == nullptr && text == nullptr;
        // Compares the stored length, not just up to a null: a three-character BSTR holding "a", a
        // null and "b" differs from L"a".
        return std::wcslen(text) == Length() && std::wmemcmp(m_str, text, Length()) == 0;
    }

    unsigned int Length() const noexcept { return SysStringLen(m_str); }
    // A new BSTR with the same text, which the caller frees.
    BSTR Copy() const { return m_str != nullptr ? SysAllocStringLen(m_str, Length()) : nullptr; }
    HRESULT CopyTo(BSTR* target) const
    {
        if (target == nullptr)
            return E_POINTER;
        *target = Copy();
        // A null copy is an error only when there was text to copy.
        return *target != nullptr || m_str == nullptr ? S_OK : E_OUTOFMEMORY;
    }
    void Attach(BSTR text) noexcept
    {
        SysFreeString(m_str);
        // Ownership passes to this object, so text must be a BSTR that nobody else frees.
        m_str = text;
    }
    BSTR Detach() noexcept { return std::exchange(m_str, nullptr); }
    void Empty() noexcept
    {
        SysFreeString(m_str);
        m_str = nullptr;
    }

    BSTR m_str = nullptr;
};
