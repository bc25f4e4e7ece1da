/*
 * Keeps the items add-ins put into the host's menus as one flat list and finds them again by
 * document kind, menu and text. Add, Remove and Find take the same "text@menu" form, which Split
 * takes apart. Add accepts only menu names of the language given at construction, looked up
 * through LocalizedMenuName. Items are stored with their "&" marks and compared without them, so a
 * caller need not repeat the marks to find one.
 */
#include "HostMenus.h"

#include <array>
#include <map>

namespace vortell
{
namespace
{
// File, Edit, View, Tools, Help.
using MenuNames = std::array<const wchar_t*, 5>;

const std::map<std::wstring, MenuNames>& MenuTable()
{
    // Each row follows the order of the VoMenu numbers, since LocalizedMenuName turns the number
    // into an index. A language of HostLanguages without a row here would have no menu names, and
    // Add would refuse all its items.
    static const std::map<std::wstring, MenuNames> table = {
        {L"chinese-simplified", {L"文件", L"编辑", L"视图", L"工具", L"帮助"}},
        {L"chinese", {L"檔案", L"編輯", L"檢視", L"工具", L"說明"}},
        {L"czech", {L"Soubor", L"Úpravy", L"Zobrazit", L"Nástroje", L"Nápověda"}},
        {L"english", {L"File", L"Edit", L"View", L"Tools", L"Help"}},
        {L"french", {L"Fichier", L"Edition", L"Affichage", L"Outils", L"Aide"}},
        {L"german", {L"Datei", L"Bearbeiten", L"Ansicht", L"Extras", L"Hilfe"}},
        {L"italian", {L"File", L"Modifica", L"Visualizza", L"Strumenti", L"Guida"}},
        {L"japanese", {L"ファイル", L"編集", L"表示", L"ツール", L"ヘルプ"}},
        {L"korean", {L"파일", L"편집", L"보기", L"도구", L"도움말"}},
        {L"polish", {L"Plik", L"Edycja", L"Widok", L"Narzędzia", L"Pomoc"}},
        {L"russian", {L"Файл", L"Правка", L"Вид", L"Сервис", L"Справка"}},
        {L"portuguese-brazilian", {L"Arquivo", L"Editar", L"Exibir", L"Ferramentas", L"Ajuda"}},
        {L"spanish", {L"Archivo", L"Edición", L"Ver", L"Herramientas", L"Ayuda"}},
        {L"turkish", {L"Dosya", L"Düzen", L"Görünüm", L"Araçlar", L"Yardım"}},
    };
    return table;
}

struct SplitItem
{
    std::wstring text;
    std::wstring menu;
};

// "text@menu" split at its last "@"; nothing without one.
std::optional<SplitItem> Split(const std::wstring& itemText)
{
    // The last "@" counts, so a text may hold the sign itself: "a@b@Tools" gives the text "a@b"
    // and the menu "Tools".
    const auto at = itemText.rfind(L'@');
    if (at == std::wstring::npos)
        return std::nullopt;
    return SplitItem{itemText.substr(0, at), itemText.substr(at + 1)};
}

bool SameItem(const MenuItemRecord& item, LONG documentKind, const SplitItem& wanted)
{
    // The menu name must match exactly; only the item's text is compared without marks, so "&Save"
    // and "Save" are one item.
    return item.documentKind == documentKind && item.menu == wanted.menu &&
           WithoutMnemonics(item.text) == WithoutMnemonics(wanted.text);
}
} // namespace

const std::vector<std::wstring>& HostLanguages()
{
    static const std::vector<std::wstring> languages = {L"chinese-simplified",
                                                        L"chinese",
                                                        L"czech",
                                                        L"english",
                                                        L"french",
                                                        L"german",
                                                        L"italian",
                                                        L"japanese",
                                                        L"korean",
                                                        L"polish",
                                                        L"russian",
                                                        L"portuguese-brazilian",
                                                        L"spanish",
                                                        L"turkish"};
    return languages;
}

std::optional<std::wstring> LocalizedMenuName(const std::wstring& language, LONG menu)
{
    const auto found = MenuTable().find(language);
    if (found == MenuTable().end() || menu < voMenuFile || menu > voMenuHelp)
        return std::nullopt;
    return found->second[static_cast<std::size_t>(menu - voMenuFile)];
}

std::wstring WithoutMnemonics(const std::wstring& text)
{
    std::wstring plain;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Marks are paired from the left: "&&&x" gives "&x", the first two making one "&" and the
        // third dropped. A single mark at the end is dropped too.
        if (text[i] != L'&')
            plain += text[i];
        else if (i + 1 < text.size() && text[i + 1] == L'&')
            plain += text[++i];
    }
    return plain;
}

bool HostMenus::Add(MenuItemRecord item, const std::wstring& itemText, LONG position)
{
    const auto split = Split(itemText);
    if (!split || split->text.empty())
        return false;
    bool known = false;
    // A language without a row gives nothing for each number, which equals no text, so known stays
    // false.
    for (LONG menu = voMenuFile; menu <= voMenuHelp; ++menu)
        known = known || LocalizedMenuName(m_language, menu) == split->menu;
    // Find does not look at the callback, so an item with the same text and menu but another
    // callback is refused as well.
    if (!known || Find(item.documentKind, itemText) != nullptr)
        return false;
    item.text = split->text;
    item.menu = split->menu;

    // Insert at the position among the items of the same menu and document kind.
    auto place = m_items.end();
    // Counts only items of the same kind and menu. With A and B there, position 1 passes A and
    // stops at B, so the new item goes between them; a position past the last, or a negative one,
    // puts it right after B.
    LONG index = 0;
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->documentKind == item.documentKind && it->menu == item.menu)
        {
            place = it + 1;
            if (index++ == position)
            {
                place = it;
                break;
            }
        }
    m_items.insert(place, std::move(item));
    return true;
}

bool HostMenus::Remove(LONG documentKind, const std::wstring& itemText,
                       const std::wstring& callback)
{
    const auto split = Split(itemText);
    if (!split)
        return false;
    const auto erased = std::erase_if(
        m_items, [&](const MenuItemRecord& item)
        { return SameItem(item, documentKind, *split) && item.callback == callback; });
    return erased > 0;
}

// The pointer leads into m_items, so it holds only until the next Add or Remove.
const MenuItemRecord* HostMenus::Find(LONG documentKind, const std::wstring& itemText) const
{
    const auto split = Split(itemText);
    if (!split)
        return nullptr;
    for (const MenuItemRecord& item : m_items)
        if (SameItem(item, documentKind, *split))
            return &item;
    return nullptr;
}
} // namespace vortell
