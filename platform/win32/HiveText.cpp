/*
 * Writes a registry tree as text and builds the tree again from such text. The text is a header
 * line, then sections that start with a key's path in brackets and go on with one line per value.
 * writeHiveText walks down from the root, each key before its subkeys, and reuses lines a key
 * already holds. readHiveText adds value lines to the key of the latest section and refuses the
 * whole text at the first malformed line. Both directions must agree on header, escapes and value
 * forms, so a change to one needs its match in the other.
 */
#include "HiveText.h"

#include "win32/utf8.h"
#include "winreg.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace win32::detail
{
namespace
{
// The reader compares the whole first line with this, so changing it makes hives already on disk
// unreadable.
constexpr std::string_view kHeader = "qelvane registry hive 1";

bool isScalarValue(wchar_t c)
{
    // The range D800 to DFFF holds the surrogates, which have no valid UTF-8 form. A negative
    // wchar_t becomes a large number in the cast and fails the first test.
    const auto value = static_cast<char32_t>(c);
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

bool isPlain(wchar_t c)
{
    return c >= 0x20 && c != 0x7F && isScalarValue(c);
}

std::string hexNumber(std::uint32_t value)
{
    // A 32-bit value has at most eight hex digits, so the buffer has room for them and the null.
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%X", value);
    return buffer;
}

// Printable scalar values in UTF-8. The writer runs for every change of a hive, so each piece
// goes straight onto the end of the text.
void appendPlain(std::string& out, std::wstring_view run)
{
    // The callers pass runs that isPlain has accepted, so no surrogate or value above 10FFFF gets
    // here. For example, U+20AC takes the three-byte way: E0 | 2, then 80 | 02, then 80 | 2C,
    // which gives E2 82 AC.
    for (const wchar_t c : run)
    {
        const auto value = static_cast<char32_t>(c);
        if (value < 0x80)
        {
            out += static_cast<char>(value);
            continue;
        }
        char bytes[4];
        std::size_t length = 0;
        if (value < 0x800)
        {
            bytes[length++] = static_cast<char>(0xC0 | (value >> 6));
        }
        else
        {
            if (value < 0x10000)
            {
                bytes[length++] = static_cast<char>(0xE0 | (value >> 12));
            }
            else
            {
                bytes[length++] = static_cast<char>(0xF0 | (value >> 18));
                bytes[length++] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            }
            bytes[length++] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        }
        bytes[length++] = static_cast<char>(0x80 | (value & 0x3F));
        out.append(bytes, length);
    }
}

// A quoted text: backslash escapes for quotes, backslashes, line breaks and
// every character that is no printable Unicode scalar value.
void appendQuoted(std::string& out, std::wstring_view text)
{
    out += '"';
    // Start of the run of plain characters not yet written. An escape first writes the run before
    // it and then moves the start past itself; the last run is written after the loop.
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (isPlain(c) && c != L'"' && c != L'\\')
            continue;
        appendPlain(out, text.substr(plainStart, i - plainStart));
        plainStart = i + 1;
        switch (c)
        {
        case L'"':
            out += "\\\"";
            break;
        case L'\\':
            out += "\\\\";
            break;
        case L'\n':
            out += "\\n";
            break;
        case L'\r':
            out += "\\r";
            break;
        case L'\t':
            out += "\\t";
            break;
        default:
            // The closing brace ends the number, so a following character that is itself a hex
            // digit is not read as part of it.
            out += "\\x{" + hexNumber(static_cast<std::uint32_t>(c)) + "}";
        }
    }
    appendPlain(out, text.substr(plainStart));
    out += '"';
}

// Key names cannot hold a backslash, which separates them; other characters
// that would not read back are written as {U+hex}, and so is "{" itself.
void appendKeyName(std::string& out, std::wstring_view name)
{
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const wchar_t c = name[i];
        if (isPlain(c) && c != L'{')
            continue;
        appendPlain(out, name.substr(plainStart, i - plainStart));
        plainStart = i + 1;
        // The name a{b becomes a{U+7B}b. A ']' needs no escape, because the reader takes only the
        // last character of the line as the closing bracket.
        out += "{U+" + hexNumber(static_cast<std::uint32_t>(c)) + "}";
    }
    appendPlain(out, name.substr(plainStart));
}

// Text data is written as text only when it reads back byte for byte: whole
// characters, one terminating null and no other.
bool isPlainText(const RegistryValue& value, std::wstring& text)
{
    // An empty text still needs its null, so data of no bytes does not pass and is written as
    // bytes(1): with nothing after it.
    if (value.type != REG_SZ || value.data.size() < sizeof(wchar_t) ||
        value.data.size() % sizeof(wchar_t) != 0)
        return false;
    text.resize(value.data.size() / sizeof(wchar_t));
    std::memcpy(text.data(), value.data.data(), value.data.size());
    if (text.back() != 0)
        return false;
    text.pop_back();
    for (wchar_t c : text)
        if (c == 0 || !isScalarValue(c))
            return false;
    return true;
}

// text is room for the value's text, kept between the values.
void appendValueLine(std::string& out, const RegistryValue& value, std::wstring& text)
{
    // The bare @ stands for the value without a name. A value really named @ is written in quotes,
    // so the two stay apart.
    if (value.name.empty())
        out += '@';
    else
        appendQuoted(out, value.name);
    if (isPlainText(value, text))
    {
        out += "=sz:";
        appendQuoted(out, text);
    }
    else if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD))
    {
        // Copied rather than read through a cast pointer, since the byte vector holds no DWORD
        // object.
        DWORD number = 0;
        std::memcpy(&number, value.data.data(), sizeof(number));
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
        out += "=dword:";
        out.append(digits, end);
    }
    else
    {
        // Every other value keeps its type number and raw bytes, including a REG_DWORD of the
        // wrong size: two bytes 01 and 1F give =bytes(4):01 1f.
        out += "=bytes(" + std::to_string(value.type) + "):";
        static constexpr char digits[] = "0123456789abcdef";
        for (std::size_t i = 0; i < value.data.size(); ++i)
        {
            if (i > 0)
                out += ' ';
            out += digits[value.data[i] >> 4];
            out += digits[value.data[i] & 0xF];
        }
    }
    out += '\n';
}

// A key on the way down from the root, so that a key's path is made only when its lines are.
struct KeyOnPath
{
    // Points to an entry in the caller's stack frame, so the chain is valid only while writeKey is
    // going down; null marks the root.
    const KeyOnPath* parent;
    const RegistryKey& key;
};

std::string pathOf(const KeyOnPath& below)
{
    // The chain leads upwards, so the keys are collected from the deepest and written in reverse.
    // The root is left out, which makes its own path empty and the path of a key directly below it
    // just that key's name.
    std::vector<const RegistryKey*> keys;
    for (const KeyOnPath* at = &below; at->parent != nullptr; at = at->parent)
        keys.push_back(&at->key);
    std::string path;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    {
        if (key != keys.rbegin())
            path += '\\';
        appendKeyName(path, (*key)->name());
    }
    return path;
}

// text is room for a value's text, kept between the values.
void writeKey(std::string& out, const KeyOnPath& at, std::wstring& text)
{
    const bool isRoot = at.parent == nullptr;
    std::string& lines = at.key.writtenLines();
    // Lines the key already holds are used as they are, without making the path or the values
    // again. They contain the full path, so they fit only while the names of the key and of those
    // above it stay the same.
    if (lines.empty())
    {
        const auto values = at.key.values();
        // A key below the root gets its section even without values, or it would be lost on
        // reading. The root exists anyway, so its section, written as [], is needed only for
        // values.
        if (!isRoot || !values.empty())
        {
            lines += '[';
            lines += pathOf(at);
            lines += "]\n";
        }
        for (const RegistryValue* value : values)
            appendValueLine(lines, *value, text);
    }
    out += lines;
    at.key.forEachSubkey(
        [&](const RegistryKey& subkey) {
            writeKey(out, KeyOnPath{&at, subkey}, text);
        });
}

// Reads a line from left to right by shortening a view of it. It owns no text, so the line must
// outlive the reader. take and number leave the position alone when they fail; quotedText may stop
// partway, and its callers then give up the line.
class LineReader
{
public:
    explicit LineReader(std::string_view line) : m_rest(line) {}

    bool done() const { return m_rest.empty(); }
    bool take(std::string_view expected)
    {
        if (m_rest.substr(0, expected.size()) != expected)
            return false;
        m_rest.remove_prefix(expected.size());
        return true;
    }

    template <typename T>
    bool number(T& value, int base = 10)
    {
        // from_chars accepts no leading space, plus sign or 0x, and reports a number too large for
        // T as an error, so 4294967296 is refused for a DWORD.
        const auto [end, error] =
            std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value, base);
        if (error != std::errc() || end == m_rest.data())
            return false;
        m_rest.remove_prefix(end - m_rest.data());
        return true;
    }

    bool quotedText(std::wstring& text)
    {
        if (!take("\""))
            return false;
        // Gathers the raw bytes up to the next escape or the closing quote, so that a character of
        // several UTF-8 bytes is decoded whole.
        std::string plain;
        std::wstring decoded;
        text.clear();
        const auto flush = [&]
        {
            if (!fromStrictUtf8(plain, decoded))
                return false;
            text += decoded;
            plain.clear();
            return true;
        };
        while (!m_rest.empty())
        {
            const char c = m_rest.front();
            m_rest.remove_prefix(1);
            if (c == '"')
                return flush();
            if (c != '\\')
            {
                plain += c;
                continue;
            }
            // The bytes gathered so far are decoded before the escape is added, which keeps the
            // characters in order.
            if (m_rest.empty() || !flush())
                return false;
            const char escaped = m_rest.front();
            m_rest.remove_prefix(1);
            switch (escaped)
            {
            case '"':
            case '\\':
                text += static_cast<wchar_t>(escaped);
                break;
            case 'n':
                text += L'\n';
                break;
            case 'r':
                text += L'\r';
                break;
            case 't':
                text += L'\t';
                break;
            case 'x':
            {
                std::uint32_t code = 0;
                if (!take("{") || !number(code, 16) || !take("}"))
                    return false;
                // The code is not limited to Unicode scalar values, because the writer uses this
                // form for just those characters that are none, such as \x{D800}.
                text += static_cast<wchar_t>(code);
                break;
            }
            default:
                return false;
            }
        }
        // The line ended before the closing quote.
        return false;
    }

    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

// Key names as the registry calls can make them: not empty, no backslash (which
// separates them) and no null (which ends them).
bool readKeyName(std::string_view text, std::wstring& name)
{
    name.clear();
    std::wstring decoded;
    while (!text.empty())
    {
        const std::size_t brace = text.find('{');
        // Without a brace, find gives npos and substr takes all that is left, so this also decodes
        // the last piece.
        if (!fromStrictUtf8(text.substr(0, brace), decoded))
            return false;
        name += decoded;
        if (brace == std::string_view::npos)
            break;
        LineReader reader(text.substr(brace));
        std::uint32_t code = 0;
        if (!reader.take("{U+") || !reader.number(code, 16) || !reader.take("}"))
            return false;
        name += static_cast<wchar_t>(code);
        text = reader.rest();
    }
    // The view is given its length of 2, as the literal would otherwise end at the null being
    // searched for. Checking the decoded name also refuses {U+5C} and {U+0}.
    return !name.empty() && name.find_first_of(std::wstring_view(L"\\\0", 2)) == std::wstring::npos;
}

RegistryKey* readKeyLine(RegistryKey& root, std::string_view path)
{
    // Walks down from the root and adds a key for each name, so a section may come without
    // sections for the keys above it. An empty path, from [], gives the root itself. Keys added
    // before a bad name stay in the tree, but the caller then drops the whole tree.
    RegistryKey* key = &root;
    for (std::size_t depth = 1; !path.empty(); ++depth)
    {
        if (depth > kMaxKeyDepth)
            return nullptr;
        const std::size_t slash = path.find('\\');
        std::wstring name;
        if (!readKeyName(path.substr(0, slash), name))
            return nullptr;
        bool created = false;
        key = &key->addSubkey(name, created);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return key;
}

bool readValueLine(RegistryKey& key, std::string_view line)
{
    LineReader reader(line);
    std::wstring name;
    if (!reader.take("@") && !reader.quotedText(name))
        return false;
    // A value name ends at its null in the registry calls.
    if (name.find(L'\0') != std::wstring::npos)
        return false;
    if (!reader.take("="))
        return false;
    if (reader.take("sz:"))
    {
        std::wstring text;
        if (!reader.quotedText(text) || !reader.done())
            return false;
        // The extra character is the terminating null, which the writer removed and c_str()
        // supplies again: the text ab becomes three wide characters of data.
        std::vector<BYTE> data((text.size() + 1) * sizeof(wchar_t));
        std::memcpy(data.data(), text.c_str(), data.size());
        key.setValue(name, REG_SZ, std::move(data));
        return true;
    }
    if (reader.take("dword:"))
    {
        DWORD number = 0;
        if (!reader.number(number) || !reader.done())
            return false;
        std::vector<BYTE> data(sizeof(number));
        std::memcpy(data.data(), &number, sizeof(number));
        key.setValue(name, REG_DWORD, std::move(data));
        return true;
    }
    DWORD type = 0;
    if (!reader.take("bytes(") || !reader.number(type) || !reader.take("):"))
        return false;
    std::vector<BYTE> data;
    while (!reader.done())
    {
        // Exactly one space stands between two bytes. No byte at all is valid and gives empty
        // data, while a space at the end fails the size test below.
        if (!data.empty() && !reader.take(" "))
            return false;
        const std::string_view rest = reader.rest();
        unsigned byte = 0;
        // The end pointer must have passed both characters: 1g stops after the first digit and is
        // refused.
        if (rest.size() < 2 ||
            std::from_chars(rest.data(), rest.data() + 2, byte, 16).ptr != rest.data() + 2)
            return false;
        data.push_back(static_cast<BYTE>(byte));
        reader.take(rest.substr(0, 2));
    }
    key.setValue(name, type, std::move(data));
    return true;
}
} // namespace

std::string writeHiveText(const RegistryKey& root)
{
    std::string out(kHeader);
    out += "\n";
    // One buffer serves the values of the whole tree, which saves an allocation for each of them.
    std::wstring text;
    writeKey(out, KeyOnPath{nullptr, root}, text);
    return out;
}

std::optional<RegistryKey> readHiveText(std::string_view text)
{
    RegistryKey root;
    // The target of value lines. It starts at the root, so values before the first section belong
    // there.
    RegistryKey* key = &root;
    bool first = true;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line counts even when no line break follows it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A carriage return at the end is dropped, so a hive saved with Windows line ends still
        // reads, and the control character test below does not see it.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first)
        {
            if (line != kHeader)
                return std::nullopt;
            first = false;
            continue;
        }
        // No key or value line begins with '#', so such a line can be skipped as a comment;
        // neither it nor a blank line may come before the header.
        if (line.empty() || line.front() == '#')
            continue;
        // The writer escapes every control character, so a raw one is damage.
        if (std::ranges::any_of(line, [](char c)
                                { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            return std::nullopt;
        if (line.front() == '[')
        {
            // This also refuses a line of a single '[', so the length minus 2 below cannot go
            // under zero.
            if (line.back() != ']')
                return std::nullopt;
            key = readKeyLine(root, line.substr(1, line.size() - 2));
            if (!key)
                return std::nullopt;
        }
        else if (!readValueLine(*key, line))
        {
            return std::nullopt;
        }
    }
    // Even an empty hive has its header.
    if (first)
        return std::nullopt;
    return root;
}
} // namespace win32::detail
