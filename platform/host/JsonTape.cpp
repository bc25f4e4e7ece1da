#include "vortell/JsonTape.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <unordered_map>

namespace vortell
{
static_assert(sizeof(JsonTape::Entry) == 16);

namespace
{
// Nesting the tape takes; deeper values are left to the full parser, which has its own limit.
constexpr std::size_t kMaxTapeNesting = 48;
// Objects up to this many members are searched for a repeated name pair by pair.
constexpr std::size_t kPairwiseMembers = 8;

// The bytes that end a string the tape takes: its closing quote, or what makes the tape
// decline it (an escape, a control character, a byte beyond ASCII).
constexpr std::array<bool, 256> kStringStops = []
{
    std::array<bool, 256> stops{};
    for (std::size_t c = 0; c < stops.size(); ++c)
        stops[c] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
    return stops;
}();

// Decimal digits that always make a whole number below 2^53, exact in a double.
constexpr std::size_t kExactDigits = 15;
// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

void JsonTape::clear()
{
    m_entries.clear();
    m_children.clear();
    m_open.clear();
    m_last = 0;
    m_base = nullptr;
}

bool JsonTape::useText(const char* base, std::size_t size)
{
    if (size > UINT32_MAX)
        return false;
    if (m_entries.empty())
        m_base = base;
    return m_base == base;
}

bool JsonTape::setKey(Entry& entry, std::string_view part) const
{
    if (part.size() >= (std::size_t{1} << 29))
        return false;
    entry.keyAt = part.empty() ? 0 : static_cast<std::uint32_t>(part.data() - m_base);
    entry.keyLength = static_cast<std::uint32_t>(part.size());
    return true;
}

bool JsonTape::setText(Entry& entry, std::string_view part) const
{
    entry.setKind(Kind::String);
    entry.number.span.at = part.empty() ? 0 : static_cast<std::uint32_t>(part.data() - m_base);
    entry.number.span.size = static_cast<std::uint32_t>(part.size());
    return true;
}

void JsonTape::reserveFor(std::string_view text)
{
    const auto values = 1 + static_cast<std::size_t>(std::ranges::count_if(
                                text, [](char c) { return c == ',' || c == '[' || c == '{'; }));
    m_entries.reserve(m_entries.size() + values);
    m_children.reserve(m_children.size() + values);
}

void JsonTape::shrink()
{
    // Shrinking copies: a little unused room is cheaper than the copy beside the original.
    const auto shrinkLarge = [](auto& values)
    {
        if (values.capacity() - values.size() > values.size() / 8)
            values.shrink_to_fit();
    };
    shrinkLarge(m_entries);
    shrinkLarge(m_children);
    m_open = {};
}

void JsonTape::keepText(std::vector<char>& kept)
{
    // Records repeat a few member names for every record: keeping each once leaves mostly ids.
    std::unordered_map<std::string_view, std::uint32_t> names;
    kept.clear();
    const auto keep = [&](std::string_view part)
    {
        const auto at = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), part.begin(), part.end());
        return at;
    };
    for (Entry& entry : m_entries)
    {
        if (entry.keyLength != 0)
        {
            const std::string_view name = key(entry);
            const auto [found, fresh] = names.try_emplace(name, 0);
            if (fresh)
                found->second = keep(name);
            entry.keyAt = found->second;
        }
        if (entry.kind() == Kind::String && entry.number.span.size != 0)
            entry.number.span.at = keep(text(entry));
    }
    kept.shrink_to_fit();
    m_base = kept.data();
}

TapeValue JsonTape::last() const
{
    return {*this, m_last};
}

bool JsonTape::SkipSpace(std::string_view text, std::size_t& at)
{
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
        ++at;
    return at < text.size();
}

std::optional<std::string_view> JsonTape::ParseString(std::string_view text, std::size_t& at)
{
    if (at >= text.size() || text[at] != '"')
        return std::nullopt;
    const std::size_t start = at + 1;
    std::size_t i = start;
    while (i < text.size() && !kStringStops[static_cast<unsigned char>(text[i])])
        ++i;
    if (i == text.size() || text[i] != '"')
        return std::nullopt;
    at = i + 1;
    return text.substr(start, i - start);
}

std::optional<std::size_t> JsonTape::ContainerEnd(std::string_view text, std::size_t at)
{
    if (at >= text.size() || (text[at] != '{' && text[at] != '['))
        return std::nullopt;
    std::size_t depth = 0;
    for (std::size_t i = at; i < text.size(); ++i)
    {
        switch (text[i])
        {
        case '"':
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    return std::nullopt;
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0)
                return i + 1;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

bool JsonTape::parse(std::string_view text, std::size_t& at, std::size_t depth)
{
    if (!useText(text.data(), text.size()))
        return false;
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    if (!parseValue(text, at, depth, {}))
        return false;
    m_last = index;
    return true;
}

bool JsonTape::parseValue(std::string_view text, std::size_t& at, std::size_t depth,
                          std::string_view key)
{
    if (!SkipSpace(text, at) || m_entries.size() >= UINT32_MAX - 1)
        return false;
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back({});
    if (!setKey(m_entries.back(), key))
        return false;
    const char c = text[at];
    if (c == '{' || c == '[')
    {
        if (depth + 1 > kMaxTapeNesting)
            return false;
        const bool object = c == '{';
        m_entries[index].setKind(object ? Kind::Object : Kind::Array);
        const std::size_t from = m_open.size();
        ++at;
        if (!SkipSpace(text, at))
            return false;
        if (text[at] == (object ? '}' : ']'))
            ++at;
        else
            for (;;)
            {
                std::string_view name;
                if (object)
                {
                    const auto parsed = ParseString(text, at);
                    if (!parsed || !SkipSpace(text, at) || text[at] != ':')
                        return false;
                    name = *parsed;
                    ++at;
                }
                m_open.push_back(static_cast<std::uint32_t>(m_entries.size()));
                if (!parseValue(text, at, depth + 1, name) || !SkipSpace(text, at))
                    return false;
                if (text[at] == ',')
                {
                    ++at;
                    if (!SkipSpace(text, at))
                        return false;
                    continue;
                }
                if (text[at] != (object ? '}' : ']'))
                    return false;
                ++at;
                break;
            }
        closeContainer(index, from);
        return !object || !hasRepeatedMember(index);
    }
    Entry& entry = m_entries[index];
    switch (c)
    {
    case '"':
    {
        const auto parsed = ParseString(text, at);
        if (!parsed)
            return false;
        return setText(entry, *parsed);
    }
    case 't':
        entry.setKind(Kind::Boolean);
        entry.number.flag = true;
        return parseLiteral(text, at, "true");
    case 'f':
        entry.setKind(Kind::Boolean);
        entry.number.flag = false;
        return parseLiteral(text, at, "false");
    case 'n':
        entry.setKind(Kind::Null);
        return parseLiteral(text, at, "null");
    default:
        return parseNumber(text, at, entry);
    }
}

bool JsonTape::parseLiteral(std::string_view text, std::size_t& at, std::string_view literal)
{
    if (text.substr(at, literal.size()) != literal)
        return false;
    at += literal.size();
    return true;
}

// The number grammar of JSON exactly; whole numbers become integers when they fit, as the
// full parser makes them, and anything that does not fit a double is declined.
bool JsonTape::parseNumber(std::string_view text, std::size_t& at, Entry& entry)
{
    const std::size_t start = at;
    std::size_t i = at;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    if (i >= text.size() || !IsDigit(text[i]))
        return false;
    // The digits as one whole number, while it is surely exact in a double.
    std::uint64_t digits = 0;
    std::size_t digitCount = 0;
    const auto addDigit = [&](char c)
    {
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        ++digitCount;
    };
    if (text[i] == '0')
        ++i;
    else
        while (i < text.size() && IsDigit(text[i]))
            addDigit(text[i++]);
    bool whole = true;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.')
    {
        whole = false;
        ++i;
        if (i >= text.size() || !IsDigit(text[i]))
            return false;
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i]))
            addDigit(text[i++]);
        fractionDigits = i - fractionStart;
    }
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        whole = false;
        exponent = true;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= text.size() || !IsDigit(text[i]))
            return false;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + i;
    at = i;
    if (whole)
    {
        if (negative)
        {
            std::int64_t value = 0;
            if (const auto [end, error] = std::from_chars(first, last, value);
                error == std::errc() && end == last)
            {
                entry.setKind(Kind::Integer);
                entry.number.integer = value;
                return true;
            }
        }
        else
        {
            std::uint64_t value = 0;
            if (const auto [end, error] = std::from_chars(first, last, value);
                error == std::errc() && end == last)
            {
                entry.setKind(Kind::Unsigned);
                entry.number.whole = value;
                return true;
            }
        }
    }
    if (!whole && !exponent && digitCount <= kExactDigits && fractionDigits < kPowersOfTen.size())
    {
        // Both operands are exact, so the one rounding of the division gives the nearest
        // double, as the general conversion does.
        const double value = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
        entry.setKind(Kind::Float);
        entry.number.real = negative ? -value : value;
        return true;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return false;
    entry.setKind(Kind::Float);
    entry.number.real = value;
    return true;
}

void JsonTape::closeContainer(std::uint32_t container, std::size_t from)
{
    Entry& entry = m_entries[container];
    entry.number.span.at = static_cast<std::uint32_t>(m_children.size());
    entry.number.span.size = static_cast<std::uint32_t>(m_open.size() - from);
    m_children.insert(m_children.end(), m_open.begin() + static_cast<std::ptrdiff_t>(from),
                      m_open.end());
    m_open.resize(from);
}

bool JsonTape::hasRepeatedMember(std::uint32_t container) const
{
    const Entry& object = m_entries[container];
    const std::uint32_t count = object.count();
    const auto key = [&](std::size_t i)
    { return this->key(m_entries[child(object.number.span.at, i)]); };
    if (count <= kPairwiseMembers)
    {
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 1; j < count; ++j)
                if (key(i) == key(j))
                    return true;
        return false;
    }
    std::vector<std::string_view> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(key(i));
    std::ranges::sort(names);
    return std::ranges::adjacent_find(names) != names.end();
}

void JsonTape::append(const nlohmann::json& value, std::vector<char>& strings)
{
    if (!useText(strings.data(), strings.capacity()))
        throw std::length_error("a tape's values point into one text of at most 4 GB");
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    appendValue(value, {}, strings);
    m_last = index;
}

std::size_t JsonTape::StringBytes(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get_ref<const std::string&>().size();
    std::size_t bytes = 0;
    if (value.is_object())
        for (const auto& [name, member] : value.items())
            bytes += name.size() + StringBytes(member);
    else if (value.is_array())
        for (const nlohmann::json& element : value)
            bytes += StringBytes(element);
    return bytes;
}

namespace
{
// Copies `text` behind the strings already kept; the capacity is reserved up front.
std::string_view Keep(std::string_view text, std::vector<char>& strings)
{
    const std::size_t at = strings.size();
    strings.insert(strings.end(), text.begin(), text.end());
    return {strings.data() + at, text.size()};
}
} // namespace

void JsonTape::appendValue(const nlohmann::json& value, std::string_view key,
                           std::vector<char>& strings)
{
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back({});
    if (!setKey(m_entries.back(), key))
        throw std::length_error("a member name of 512 MB or more");
    switch (value.type())
    {
    case nlohmann::json::value_t::object:
    case nlohmann::json::value_t::array:
    {
        m_entries[index].setKind(value.is_object() ? Kind::Object : Kind::Array);
        const std::size_t from = m_open.size();
        if (value.is_object())
            for (const auto& [name, member] : value.items())
            {
                m_open.push_back(static_cast<std::uint32_t>(m_entries.size()));
                appendValue(member, Keep(name, strings), strings);
            }
        else
            for (const nlohmann::json& element : value)
            {
                m_open.push_back(static_cast<std::uint32_t>(m_entries.size()));
                appendValue(element, {}, strings);
            }
        closeContainer(index, from);
        return;
    }
    default:
        break;
    }
    Entry& entry = m_entries[index];
    switch (value.type())
    {
    case nlohmann::json::value_t::boolean:
        entry.setKind(Kind::Boolean);
        entry.number.flag = value.get<bool>();
        break;
    case nlohmann::json::value_t::number_integer:
        entry.setKind(Kind::Integer);
        entry.number.integer = value.get<std::int64_t>();
        break;
    case nlohmann::json::value_t::number_unsigned:
        entry.setKind(Kind::Unsigned);
        entry.number.whole = value.get<std::uint64_t>();
        break;
    case nlohmann::json::value_t::number_float:
        entry.setKind(Kind::Float);
        entry.number.real = value.get<double>();
        break;
    case nlohmann::json::value_t::string:
        setText(entry, Keep(value.get_ref<const std::string&>(), strings));
        break;
    default:
        entry.setKind(Kind::Null);
        break;
    }
}

std::optional<StoredJson> StoredJson::Parse(std::string_view text, std::size_t depth)
{
    StoredJson stored;
    std::size_t at = 0;
    stored.m_tape.reserveFor(text);
    if (!stored.m_tape.parse(text, at, depth) || JsonTape::SkipSpace(text, at))
        return std::nullopt;
    stored.m_tape.shrink();
    stored.m_tape.keepText(stored.m_text);
    return stored;
}

StoredJson StoredJson::FromTree(const nlohmann::json& value)
{
    StoredJson stored;
    stored.m_text.reserve(JsonTape::StringBytes(value));
    stored.m_tape.append(value, stored.m_text);
    stored.m_tape.shrink();
    return stored;
}

std::optional<TapeValue> TapeValue::member(std::string_view name) const
{
    const JsonTape::Entry& object = entry();
    if (object.kind() != JsonTape::Kind::Object)
        return std::nullopt;
    for (std::size_t i = 0; i < object.count(); ++i)
    {
        const std::uint32_t index = m_tape->child(object.number.span.at, i);
        if (m_tape->key(m_tape->entry(index)) == name)
            return TapeValue(*m_tape, index);
    }
    return std::nullopt;
}

nlohmann::json TapeValue::toJson() const
{
    const JsonTape::Entry& value = entry();
    switch (value.kind())
    {
    case JsonTape::Kind::Null:
        return nullptr;
    case JsonTape::Kind::Boolean:
        return value.number.flag;
    case JsonTape::Kind::Integer:
        return value.number.integer;
    case JsonTape::Kind::Unsigned:
        return value.number.whole;
    case JsonTape::Kind::Float:
        return value.number.real;
    case JsonTape::Kind::String:
        return std::string(text());
    case JsonTape::Kind::Array:
    {
        nlohmann::json array = nlohmann::json::array();
        auto& elements = array.get_ref<nlohmann::json::array_t&>();
        elements.reserve(value.count());
        for (std::size_t i = 0; i < value.count(); ++i)
            elements.push_back((*this)[i].toJson());
        return array;
    }
    case JsonTape::Kind::Object:
    {
        nlohmann::json object = nlohmann::json::object();
        auto& members = object.get_ref<nlohmann::json::object_t&>();
        for (std::size_t i = 0; i < value.count(); ++i)
        {
            const TapeValue member = (*this)[i];
            members.emplace(std::string(member.key()), member.toJson());
        }
        return object;
    }
    }
    return nullptr;
}
} // namespace vortell
