/*
 * Models a registry key under HKEY_CURRENT_USER as a tree of typed values and nested keys. The Add
 * methods build the tree with defaults, Load replaces these with stored data, getters and setters
 * work in memory, and Save writes the tree back. Each key opens its own full path, so a nested key
 * takes nothing from its parent's path. Children must be added before Load, which visits only
 * those present.
 */
#include "CSettingsKey.h"

#include "CColorValue.h"
#include "CDoubleValue.h"
#include "CIntValue.h"
#include "CPointValue.h"
#include "CRectValue.h"
#include "CStringEquals.h"
#include "CStringValue.h"

IMPLEMENT_SERIAL(CSettingsKey, CObject, VERSIONABLE_SCHEMA | 1)

CSettingsKey::CSettingsKey() : CSettingsKey(L"", L"") {}

CSettingsKey::CSettingsKey(LPCWSTR name, LPCWSTR fullPath)
    : m_name(name), m_fullPath(fullPath), m_root(HKEY_CURRENT_USER)
{
}

CSettingsKey::~CSettingsKey() = default;

void CSettingsKey::AddStringValue(LPCWSTR name, LPCWSTR defaultValue)
{
    AddChild(new CStringValue(name, defaultValue));
}

void CSettingsKey::AddIntValue(LPCWSTR name, int defaultValue)
{
    AddChild(new CIntValue(name, defaultValue));
}

void CSettingsKey::AddColorValue(LPCWSTR name, COLORREF defaultValue)
{
    AddChild(new CColorValue(name, defaultValue));
}

void CSettingsKey::AddDoubleValue(LPCWSTR name, double defaultValue)
{
    AddChild(new CDoubleValue(name, defaultValue));
}

void CSettingsKey::AddPointValue(LPCWSTR name, const POINT& defaultValue)
{
    AddChild(new CPointValue(name, defaultValue));
}

void CSettingsKey::AddRectValue(LPCWSTR name, const RECT& defaultValue)
{
    AddChild(new CRectValue(name, defaultValue));
}

// Puts the newest child first, so when two children share a name, lookups find the one added last.
void CSettingsKey::AddChild(CObject* child)
{
    if (child)
        m_children.emplace_front(child);
}

template <class Value>
Value* CSettingsKey::Find(LPCWSTR name) const
{
    // A value of that name but of another type counts as absent.
    return dynamic_cast<Value*>(FindValue(name));
}

// Leaves the output untouched when no string value has this name, so callers set their fallback
// beforehand; the other getters do the same.
void CSettingsKey::GetStringValue(LPCWSTR name, CString* value) const
{
    if (const auto* found = Find<CStringValue>(name))
        *value = found->GetValue();
}

void CSettingsKey::GetIntValue(LPCWSTR name, int* value) const
{
    if (const auto* found = Find<CIntValue>(name))
        *value = found->GetValue();
}

void CSettingsKey::GetColorValue(LPCWSTR name, COLORREF* value) const
{
    if (const auto* found = Find<CColorValue>(name))
        *value = found->GetValue();
}

void CSettingsKey::GetDoubleValue(LPCWSTR name, double* value) const
{
    if (const auto* found = Find<CDoubleValue>(name))
        *value = found->GetValue();
}

void CSettingsKey::GetPointValue(LPCWSTR name, POINT* value) const
{
    if (const auto* found = Find<CPointValue>(name))
        *value = found->GetValue();
}

void CSettingsKey::GetRectValue(LPCWSTR name, RECT* value) const
{
    if (const auto* found = Find<CRectValue>(name))
        *value = found->GetValue();
}

// Changes the value in memory only, until Save writes it. An unknown name is ignored and creates
// nothing, as in the other setters.
void CSettingsKey::SetStringValue(LPCWSTR name, LPCWSTR value)
{
    if (auto* found = Find<CStringValue>(name))
        found->SetValue(value);
}

void CSettingsKey::SetIntValue(LPCWSTR name, int value)
{
    if (auto* found = Find<CIntValue>(name))
        found->SetValue(value);
}

void CSettingsKey::SetColorValue(LPCWSTR name, COLORREF value)
{
    if (auto* found = Find<CColorValue>(name))
        found->SetValue(value);
}

void CSettingsKey::SetDoubleValue(LPCWSTR name, double value)
{
    if (auto* found = Find<CDoubleValue>(name))
        found->SetValue(value);
}

void CSettingsKey::SetPointValue(LPCWSTR name, const POINT& value)
{
    if (auto* found = Find<CPointValue>(name))
        found->SetValue(value);
}

void CSettingsKey::SetRectValue(LPCWSTR name, const RECT& value)
{
    if (auto* found = Find<CRectValue>(name))
        found->SetValue(value);
}

// Searches depth first, entering a nested key where it stands among the children. The first match
// on the name, compared with case, ends the search whatever its type, so Find can return null
// although a later child has the wanted type.
CSettingsValue* CSettingsKey::FindValue(LPCWSTR name) const
{
    for (const auto& child : m_children)
    {
        if (child->IsKindOf(RUNTIME_CLASS(CSettingsValue)))
        {
            auto* value = static_cast<CSettingsValue*>(child.get());
            if (CStringEquals(value->GetName(), name))
                return value;
        }
        else if (child->IsKindOf(RUNTIME_CLASS(CSettingsKey)))
        {
            if (auto* found = static_cast<CSettingsKey*>(child.get())->FindValue(name))
                return found;
        }
    }
    return nullptr;
}

bool CSettingsKey::Load()
{
    // Opening first also creates the key when it does not exist yet.
    bool loaded = CanOpen();
    for (const auto& child : m_children)
    {
        // A value that cannot be read does not make Load fail; only a key that cannot be opened
        // does.
        if (child->IsKindOf(RUNTIME_CLASS(CSettingsValue)))
            static_cast<CSettingsValue*>(child.get())->Read(*this);
        else if (child->IsKindOf(RUNTIME_CLASS(CSettingsKey)))
            loaded = static_cast<CSettingsKey*>(child.get())->Load() && loaded;
    }
    return loaded;
}

// Calls each child's Write or Save before testing the running result, so a failure does not keep
// later children from being written. If the second of three values fails, the third is still
// attempted and the result is false.
bool CSettingsKey::Save() const
{
    bool saved = CanOpen();
    for (const auto& child : m_children)
    {
        if (child->IsKindOf(RUNTIME_CLASS(CSettingsValue)))
            saved = static_cast<const CSettingsValue*>(child.get())->Write(*this) && saved;
        else if (child->IsKindOf(RUNTIME_CLASS(CSettingsKey)))
            saved = static_cast<const CSettingsKey*>(child.get())->Save() && saved;
    }
    return saved;
}

// The caller owns the returned handle and must close it with RegCloseKey; null means that the key
// could not be opened or created.
HKEY CSettingsKey::OpenKey() const
{
    HKEY key = nullptr;
    wchar_t noClass[] = L"";
    if (RegCreateKeyExW(m_root, m_fullPath, 0, noClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

bool CSettingsKey::CanOpen() const
{
    HKEY key = OpenKey();
    if (!key)
        return false;
    RegCloseKey(key);
    return true;
}
