// A registry key of typed settings under HKEY_CURRENT_USER. It owns its values
// and child keys; Load and Save move every value between memory and the registry.
#pragma once

#include <afx.h>
#include <windows.h>

#include <forward_list>
#include <memory>

class CSettingsValue;

class CSettingsKey : public CObject
{
    DECLARE_SERIAL(CSettingsKey)

public:
    CSettingsKey();
    // fullPath is the whole path below the root; it is never built from a parent's.
    CSettingsKey(LPCWSTR name, LPCWSTR fullPath);
    ~CSettingsKey() override;

    CSettingsKey(const CSettingsKey&) = delete;
    CSettingsKey& operator=(const CSettingsKey&) = delete;

    const CString& GetName() const { return m_name; }
    const CString& GetFullPath() const { return m_fullPath; }

    // Each adds a new value at the front of the children; an existing name is not looked for.
    void AddStringValue(LPCWSTR name, LPCWSTR defaultValue);
    void AddIntValue(LPCWSTR name, int defaultValue);
    void AddColorValue(LPCWSTR name, COLORREF defaultValue);
    void AddDoubleValue(LPCWSTR name, double defaultValue);
    void AddPointValue(LPCWSTR name, const POINT& defaultValue);
    void AddRectValue(LPCWSTR name, const RECT& defaultValue);
    // Takes ownership of a value or a child key made with new.
    void AddChild(CObject* child);

    // Copy the held value into *value; *value stays as it was when there is no
    // value of that name and type.
    void GetStringValue(LPCWSTR name, CString* value) const;
    void GetIntValue(LPCWSTR name, int* value) const;
    void GetColorValue(LPCWSTR name, COLORREF* value) const;
    void GetDoubleValue(LPCWSTR name, double* value) const;
    void GetPointValue(LPCWSTR name, POINT* value) const;
    void GetRectValue(LPCWSTR name, RECT* value) const;

    // Change the held value in memory only; nothing happens for an absent name.
    void SetStringValue(LPCWSTR name, LPCWSTR value);
    void SetIntValue(LPCWSTR name, int value);
    void SetColorValue(LPCWSTR name, COLORREF value);
    void SetDoubleValue(LPCWSTR name, double value);
    void SetPointValue(LPCWSTR name, const POINT& value);
    void SetRectValue(LPCWSTR name, const RECT& value);

    // The newest value of that exact name, searching child keys in turn; null when none.
    CSettingsValue* FindValue(LPCWSTR name) const;

    // Reads every value (a value the registry lacks keeps what it holds) and loads
    // every child key. False when this key or a child key cannot be opened.
    bool Load();
    // Writes every value and saves every child key. False when a key cannot be
    // opened or a value cannot be written; the other values are still written.
    bool Save() const;

    // Creates the key when it does not exist; null on failure. The caller closes it.
    HKEY OpenKey() const;

private:
    template <class Value>
    Value* Find(LPCWSTR name) const;
    bool CanOpen() const;

    CString m_name;
    CString m_fullPath;
    HKEY m_root;
    std::forward_list<std::unique_ptr<CObject>> m_children;
};
