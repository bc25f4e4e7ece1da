// The host's menu bar: the names of its menus in each language, and the items add-ins
// put into them.
#pragma once

#include "vortell/HostControl.h"

#include <optional>
#include <string>
#include <vector>

namespace vortell
{
// The name of a VoMenu in a language of HostLanguages; nothing for another number.
std::optional<std::wstring> LocalizedMenuName(const std::wstring& language, LONG menu);

// A text with its "&" mnemonic marks taken out ("&&" stands for one "&").
std::wstring WithoutMnemonics(const std::wstring& text);

class HostMenus
{
public:
    explicit HostMenus(std::wstring language) : m_language(std::move(language)) {}

    // "text@menu" into the menu for documentKind at position; false when the menu is
    // not one of the language's, the text has no menu part or the item is there already.
    bool Add(MenuItemRecord item, const std::wstring& itemText, LONG position);
    // The item whose "text@menu" and callback match, "&" marks ignored; false when none.
    bool Remove(LONG documentKind, const std::wstring& itemText, const std::wstring& callback);
    // The item of documentKind whose "text@menu" matches, "&" marks ignored.
    const MenuItemRecord* Find(LONG documentKind, const std::wstring& itemText) const;

    const std::vector<MenuItemRecord>& Items() const { return m_items; }

private:
    std::wstring m_language;
    // Each menu's items in menu order; the menus in the order their first item came.
    std::vector<MenuItemRecord> m_items;
};
} // namespace vortell
