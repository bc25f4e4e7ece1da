// A named value of a settings key. The typed values derive from it; each knows
// the registry form of what it holds.
#pragma once

#include <afx.h>

#include <windows.h>

class CSettingsKey;

class CSettingsValue : public CObject
{
    DECLARE_SERIAL(CSettingsValue)

public:
    CSettingsValue() = default;
    explicit CSettingsValue(LPCWSTR name);

    const CString& GetName() const { return m_name; }

    // Store the held value under the key, or replace it with the stored one.
    // True when the registry call succeeded; a failed read keeps the held value.
    virtual bool Write(const CSettingsKey& key) const;
    virtual bool Read(const CSettingsKey& key);

protected:
    // Replaces value with stored data of exactly its size; data of any other
    // size is refused and leaves value as it was.
    template <class T>
    bool QueryFixed(const CSettingsKey& key, T& value) const
    {
        T stored{};
        if (!QueryFixedSize(key, &stored, sizeof stored))
            return false;
        value = stored;
        return true;
    }
    // Stores the bytes of value under the given registry type.
    template <class T>
    bool SetFixed(const CSettingsKey& key, DWORD type, const T& value) const
    {
        return SetData(key, type, &value, sizeof value);
    }
    // Reads a stored text up to its first null (all of it when there is none).
    bool QueryText(const CSettingsKey& key, CString& text) const;
    bool SetText(const CSettingsKey& key, const CString& text) const;

private:
    // Reads a value of exactly `size` bytes into data, a scratch variable of the
    // caller: data of any other size is refused (and may have been partly copied).
    bool QueryFixedSize(const CSettingsKey& key, void* data, DWORD size) const;
    bool SetData(const CSettingsKey& key, DWORD type, const void* data, DWORD size) const;

    CString m_name;
};
