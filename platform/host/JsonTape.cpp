#include "vortell/JsonTape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Decimal digits that never overflow an unsigned 64-bit integer.
constexpr std::size_t kUnsignedDigits = 19;
// Decimal digits that always make a whole number that fits a signed 64-bit integer.
constexpr std::size_t kWholeDigits = 18;
// Whole numbers up to this are exact in a double.
constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// An exponent is read no further than this: anything as large is far beyond a double's range.
constexpr std::int64_t kExponentCap = 100000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends the decimal digits from `p` on to `digits`: the position after them.
[[gnu::always_inline]] inline const char* AppendDigits(const char* p, const char* end,
                                                       std::uint64_t& digits)
{
    for (; p != end; ++p)
    {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9)
            break;
        digits = digits * 10 + digit;
    }
    return p;
}
} // namespace

void JsonTape::FreeEntries::operator()(Entry* entries) const
{
    std::free(entries);
}

JsonTape::JsonTape(JsonTape&& other) noexcept
    : m_entries(std::move(other.m_entries)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_last(std::exchange(other.m_last, 0)),
      m_base(std::exchange(other.m_base, nullptr))
{
}

JsonTape& JsonTape::operator=(JsonTape&& other) noexcept
{
    m_entries = std::move(other.m_entries);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_last = std::exchange(other.m_last, 0);
    m_base = std::exchange(other.m_base, nullptr);
    return *this;
}

void JsonTape::clear()
{
    m_size = 0;
    m_last = 0;
    m_base = nullptr;
}

bool JsonTape::useText(const char* base, std::size_t size)
{
    if (size > UINT32_MAX)
        return false;
    if (m_size == 0)
        m_base = base;
    return m_base == base;
}

std::uint32_t JsonTape::placeOf(std::string_view part) const
{
    return part.empty() ? 0 : static_cast<std::uint32_t>(part.data() - m_base);
}

bool JsonTape::grow(std::size_t entries)
{
    // Every entry's index, and the index past a container's values, fit 32 bits.
    constexpr std::size_t kMostEntries = UINT32_MAX - 1;
    if (entries > kMostEntries)
        return false;
    const std::size_t capacity =
        std::clamp<std::size_t>(std::size_t{m_capacity} * 2, entries, kMostEntries);
    // realloc, unlike a new block and a copy, lets a large tape grow in place. The entries are
    // plain data, written whole before they are read.
    void* room = std::realloc(m_entries.get(), capacity * sizeof(Entry));
    if (room == nullptr)
        throw std::bad_alloc();
    static_cast<void>(m_entries.release());
    m_entries.reset(static_cast<Entry*>(room));
    m_capacity = static_cast<std::uint32_t>(capacity);
    return true;
}

void JsonTape::reserve(std::size_t values)
{
    if (std::size_t{m_size} + values > m_capacity)
        grow(std::min<std::size_t>(std::size_t{m_size} + values, UINT32_MAX - 1));
}

void JsonTape::shrink()
{
    // A few unused entries are not worth the call.
    if (m_capacity - m_size <= m_size / 8 || m_size == 0)
        return;
    if (void* room = std::realloc(m_entries.get(), std::size_t{m_size} * sizeof(Entry)))
    {
        static_cast<void>(m_entries.release());
        m_entries.reset(static_cast<Entry*>(room));
        m_capacity = m_size;
    }
}

void JsonTape::keepText(std::vector<char>& kept)
{
    // Records repeat a few member names for every record: keeping each once leaves mostly ids.
    // A name is looked up in a small cache by its length and end bytes before the table, so
    // that the few names of the records are found in a compare or two.
    struct Cached
    {
        std::string_view name;
        std::uint32_t at = 0;
    };
    constexpr std::size_t kCachedNames = 256;
    std::array<Cached, kCachedNames> cache{};
    std::unordered_map<std::string_view, std::uint32_t> names;
    kept.clear();
    const auto keep = [&](std::string_view part)
    {
        const auto at = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), part.begin(), part.end());
        return at;
    };
    const auto keepName = [&](std::string_view name)
    {
        const std::size_t ends = static_cast<unsigned char>(name.front()) * 31u +
                                 static_cast<unsigned char>(name.back());
        Cached& cached = cache[(ends * 31 + name.size()) % kCachedNames];
        if (SameText(cached.name, name))
            return cached.at;
        const auto [found, fresh] = names.try_emplace(name, 0);
        if (fresh)
            found->second = keep(name);
        cached = {name, found->second};
        return found->second;
    };
    for (Entry& entry : std::span(m_entries.get(), m_size))
    {
        if (entry.keyLength != 0)
            entry.keyAt = keepName(key(entry));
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
    // Most values follow one another without white space: a byte above the space ends it.
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ' &&
           (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
        ++at;
    return at < text.size();
}

namespace
{
[[gnu::noinline]] const char* SkipBlankRun(const char* p, const char* end)
{
    while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
    return p;
}

// The files hold no white space between tokens: the byte after one is tested here, inline,
// and only a blank or the end of the text takes the loop.
const char* SkipBlank(const char* p, const char* end)
{
    if (p != end && static_cast<unsigned char>(*p) > ' ') [[likely]]
        return p;
    return SkipBlankRun(p, end);
}

// The closing quote of a string whose text starts at `p`; null when the text holds an escape,
// a control character or a byte beyond ASCII first, or ends.
[[gnu::always_inline]] inline const char* StringEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
    // Sixteen bytes at a time, which holds most names and ids whole. Taken as signed, the
    // bytes below the space are the control characters and those beyond ASCII together.
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; end - p >= 16; p += 16)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stops = _mm_or_si128(
            _mm_cmplt_epi8(block, space),
            _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops)); mask != 0)
        {
            p += std::countr_zero(mask);
            return *p == '"' ? p : nullptr;
        }
    }
#endif
    while (p != end && !kStringStops[static_cast<unsigned char>(*p)])
        ++p;
    return p != end && *p == '"' ? p : nullptr;
}

const char* Literal(const char* p, const char* end, std::string_view literal)
{
    if (static_cast<std::size_t>(end - p) < literal.size() ||
        std::memcmp(p, literal.data(), literal.size()) != 0)
        return nullptr;
    return p + literal.size();
}
} // namespace

std::optional<std::string_view> JsonTape::ParseString(std::string_view text, std::size_t& at)
{
    if (at >= text.size() || text[at] != '"')
        return std::nullopt;
    const char* const start = text.data() + at + 1;
    const char* const close = StringEnd(start, text.data() + text.size());
    if (close == nullptr)
        return std::nullopt;
    at = static_cast<std::size_t>(close + 1 - text.data());
    return std::string_view(start, static_cast<std::size_t>(close - start));
}

bool JsonTape::parse(std::string_view text, std::size_t& at, std::size_t depth)
{
    if (!useText(text.data(), text.size()) || at > text.size())
        return false;
    const std::uint32_t index = m_size;
    const char* const end = text.data() + text.size();
    const char* const start = SkipBlank(text.data() + at, end);
    const char* const after = start == end ? nullptr : parseValue(start, end, depth, 0, 0);
    if (after == nullptr)
        return false;
    at = static_cast<std::size_t>(after - text.data());
    m_last = index;
    return true;
}

namespace
{
// The text from `first` to `last` as a T, when all of it converts.
template <class T>
std::optional<T> Converted(const char* first, const char* last)
{
    T value{};
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop != last)
        return std::nullopt;
    return value;
}

// A number's kind and value.
struct Number
{
    JsonTape::Kind kind;
    JsonTape::Entry::Number value;
};

// A number that the quick reading below leaves, its text from `first` to `last`: read by the
// general conversion, which rounds exactly; declined when it does not fit a double.
[[gnu::noinline]] std::optional<Number> ReadLongNumber(const char* first, const char* last,
                                                       bool whole)
{
    if (whole && *first == '-')
    {
        if (const auto value = Converted<std::int64_t>(first, last))
            return Number{JsonTape::Kind::Integer, {.integer = *value}};
    }
    else if (whole)
    {
        if (const auto value = Converted<std::uint64_t>(first, last))
            return Number{JsonTape::Kind::Unsigned, {.whole = *value}};
    }
    const auto value = Converted<double>(first, last);
    if (!value)
        return std::nullopt;
    return Number{JsonTape::Kind::Float, {.real = *value}};
}
} // namespace

// The number grammar of JSON exactly; whole numbers become integers when they fit, as the
// full parser makes them, and anything that does not fit a double is declined. Inline, for
// the short numbers that most are; the rest are left to ReadLongNumber.
[[gnu::always_inline]] inline const char* JsonTape::ParseNumber(const char* p, const char* end,
                                                                Kind& kind, Entry::Number& number)
{
    const char* const first = p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (p == end || !IsDigit(*p))
        return nullptr;
    // All the digits, the fraction's too, as one whole number; it wraps when they are more than
    // kUnsignedDigits, and is then not used.
    std::uint64_t digits = 0;
    const char* const digitsStart = p;
    p = *p == '0' ? p + 1 : AppendDigits(p, end, digits);
    std::size_t digitCount = static_cast<std::size_t>(p - digitsStart);
    bool whole = true;
    std::int64_t scale = 0;
    if (p != end && *p == '.')
    {
        whole = false;
        ++p;
        if (p == end || !IsDigit(*p))
            return nullptr;
        const char* const fractionStart = p;
        p = AppendDigits(p, end, digits);
        digitCount += static_cast<std::size_t>(p - fractionStart);
        scale = fractionStart - p;
    }
    if (p != end && (*p | 0x20) == 'e')
    {
        whole = false;
        ++p;
        const bool below = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (p == end || !IsDigit(*p))
            return nullptr;
        std::int64_t exponent = 0;
        do
            exponent = std::min(exponent * 10 + (*p++ - '0'), kExponentCap);
        while (p != end && IsDigit(*p));
        scale += below ? -exponent : exponent;
    }
    if (whole && digitCount <= kWholeDigits)
    {
        if (negative)
        {
            kind = Kind::Integer;
            number.integer = -static_cast<std::int64_t>(digits);
        }
        else
        {
            kind = Kind::Unsigned;
            number.whole = digits;
        }
        return p;
    }
    const auto powers = static_cast<std::int64_t>(kPowersOfTen.size());
    if (!whole && digitCount <= kUnsignedDigits && digits <= kExactWhole && scale > -powers &&
        scale < powers)
    {
        // The digits and the power of ten are both exact, so the one rounding of the product
        // or quotient gives the nearest double, as the general conversion does.
        const auto exact = static_cast<double>(digits);
        const double value = scale < 0 ? exact / kPowersOfTen[static_cast<std::size_t>(-scale)]
                                       : exact * kPowersOfTen[static_cast<std::size_t>(scale)];
        kind = Kind::Float;
        number.real = negative ? -value : value;
        return p;
    }
    const auto read = ReadLongNumber(first, p, whole);
    if (!read)
        return nullptr;
    kind = read->kind;
    number = read->value;
    return p;
}

inline const char* JsonTape::parseString(const char* p, const char* end,
                                         Entry::Number& number) const
{
    const char* const close = StringEnd(p + 1, end);
    if (close == nullptr)
        return nullptr;
    const auto length = static_cast<std::uint32_t>(close - (p + 1));
    number.span = {length == 0 ? 0 : static_cast<std::uint32_t>(p + 1 - m_base), length};
    return close + 1;
}

namespace
{
// true, false or null at `p`: the position after it, or null when it is none of them.
const char* ParseLiteral(const char* p, const char* end, JsonTape::Kind& kind,
                         JsonTape::Entry::Number& number)
{
    switch (*p)
    {
    case 't':
        kind = JsonTape::Kind::Boolean;
        number.flag = true;
        return Literal(p, end, "true");
    case 'f':
        kind = JsonTape::Kind::Boolean;
        number.flag = false;
        return Literal(p, end, "false");
    case 'n':
        kind = JsonTape::Kind::Null;
        return Literal(p, end, "null");
    default:
        return nullptr;
    }
}
} // namespace

[[gnu::always_inline]] inline const char*
JsonTape::parseScalar(const char* p, const char* end, std::uint32_t keyAt, std::uint32_t keyLength)
{
    Entry* const entry = push();
    if (entry == nullptr)
        return nullptr;
    Kind kind = Kind::Null;
    Entry::Number number = {0.0};
    // Numbers first, the most of a part's values, then strings.
    if (IsDigit(*p) || *p == '-')
        p = ParseNumber(p, end, kind, number);
    else if (*p == '"')
    {
        kind = Kind::String;
        p = parseString(p, end, number);
    }
    else
        p = ParseLiteral(p, end, kind, number);
    // Written whole, once: the entry was not initialized.
    *entry = {keyAt, keyLength, static_cast<std::uint32_t>(kind), number};
    return p;
}

const char* JsonTape::parseValue(const char* p, const char* end, std::size_t depth,
                                 std::uint32_t keyAt, std::uint32_t keyLength)
{
    switch (*p)
    {
    case '{':
        return parseContainer<true>(p, end, depth, keyAt, keyLength);
    case '[':
        return parseContainer<false>(p, end, depth, keyAt, keyLength);
    default:
        return parseScalar(p, end, keyAt, keyLength);
    }
}

// The cursor is a local pointer returned from call to call, so that it stays in a register.
template <bool Object>
const char* JsonTape::parseContainer(const char* p, const char* end, std::size_t depth,
                                     std::uint32_t keyAt, std::uint32_t keyLength)
{
    if (depth + 1 > kMaxTapeNesting)
        return nullptr;
    constexpr char kClosing = Object ? '}' : ']';
    // The container's entry is written once its values are: they follow it.
    const std::uint32_t index = m_size;
    if (push() == nullptr)
        return nullptr;
    std::uint32_t count = 0;
    // A bit per name length and end bytes: only when two members share one can a name be
    // given twice. Numbered names (supportEndFaces1, supportEndFaces2) differ at their ends.
    std::uint64_t nameBits = 0;
    std::uint64_t alike = 0;
    p = SkipBlank(p + 1, end);
    if (p == end)
        return nullptr;
    if (*p == kClosing)
        ++p;
    else
        for (;;)
        {
            std::uint32_t nameAt = 0;
            std::uint32_t nameLength = 0;
            if constexpr (Object)
            {
                if (*p != '"')
                    return nullptr;
                const char* const nameEnd = StringEnd(p + 1, end);
                if (nameEnd == nullptr)
                    return nullptr;
                const auto length = static_cast<std::size_t>(nameEnd - (p + 1));
                if (length >= (std::size_t{1} << 29))
                    return nullptr;
                nameAt = length == 0 ? 0 : static_cast<std::uint32_t>(p + 1 - m_base);
                nameLength = static_cast<std::uint32_t>(length);
                const std::size_t ends = length == 0
                                             ? 0
                                             : std::size_t{static_cast<unsigned char>(p[1])} +
                                                   static_cast<unsigned char>(nameEnd[-1]);
                const std::uint64_t bit = std::uint64_t{1} << ((length + ends) % 64);
                alike |= nameBits & bit;
                nameBits |= bit;
                p = SkipBlank(nameEnd + 1, end);
                if (p == end || *p != ':')
                    return nullptr;
                p = SkipBlank(p + 1, end);
                if (p == end)
                    return nullptr;
            }
            ++count;
            // Scalars are most of a part's values: they are read here, without a call.
            if (*p == '{')
                p = parseContainer<true>(p, end, depth + 1, nameAt, nameLength);
            else if (*p == '[')
                p = parseContainer<false>(p, end, depth + 1, nameAt, nameLength);
            else
                p = parseScalar(p, end, nameAt, nameLength);
            if (p == nullptr)
                return nullptr;
            p = SkipBlank(p, end);
            if (p == end)
                return nullptr;
            if (*p == ',')
            {
                p = SkipBlank(p + 1, end);
                if (p == end)
                    return nullptr;
                continue;
            }
            if (*p != kClosing)
                return nullptr;
            ++p;
            break;
        }
    m_entries[index] = {keyAt,
                        keyLength,
                        static_cast<std::uint32_t>(Object ? Kind::Object : Kind::Array),
                        {.span = {m_size, count}}};
    return alike == 0 || !hasRepeatedMember(index) ? p : nullptr;
}

bool JsonTape::hasRepeatedMember(std::uint32_t container) const
{
    const TapeValue object(*this, container);
    if (object.size() <= kPairwiseMembers)
    {
        for (auto member = object.begin(); member != object.end(); ++member)
            for (auto other = std::next(member); other != object.end(); ++other)
                if (SameText((*member).key(), (*other).key()))
                    return true;
        return false;
    }
    std::vector<std::string_view> names;
    names.reserve(object.size());
    for (const TapeValue member : object)
        names.push_back(member.key());
    std::ranges::sort(names);
    return std::ranges::adjacent_find(names) != names.end();
}

void JsonTape::append(const nlohmann::json& value, std::vector<char>& strings)
{
    if (!useText(strings.data(), strings.capacity()))
        throw std::length_error("a tape's values point into one text of at most 4 GB");
    const std::uint32_t index = m_size;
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
    if (key.size() >= (std::size_t{1} << 29))
        throw std::length_error("a member name of 512 MB or more");
    const std::uint32_t index = m_size;
    if (push() == nullptr)
        throw std::length_error("a tape holds fewer than 2^32 values");
    const auto keyLength = static_cast<std::uint32_t>(key.size());
    const auto write = [&](Kind kind, Entry::Number number) {
        m_entries[index] = {placeOf(key), keyLength, static_cast<std::uint32_t>(kind), number};
    };
    switch (value.type())
    {
    case nlohmann::json::value_t::object:
        for (const auto& [name, member] : value.items())
            appendValue(member, Keep(name, strings), strings);
        write(Kind::Object, {.span = {m_size, static_cast<std::uint32_t>(value.size())}});
        break;
    case nlohmann::json::value_t::array:
        for (const nlohmann::json& element : value)
            appendValue(element, {}, strings);
        write(Kind::Array, {.span = {m_size, static_cast<std::uint32_t>(value.size())}});
        break;
    case nlohmann::json::value_t::boolean:
        write(Kind::Boolean, {.flag = value.get<bool>()});
        break;
    case nlohmann::json::value_t::number_integer:
        write(Kind::Integer, {.integer = value.get<std::int64_t>()});
        break;
    case nlohmann::json::value_t::number_unsigned:
        write(Kind::Unsigned, {.whole = value.get<std::uint64_t>()});
        break;
    case nlohmann::json::value_t::number_float:
        write(Kind::Float, {.real = value.get<double>()});
        break;
    case nlohmann::json::value_t::string:
    {
        const std::string_view text = Keep(value.get_ref<const std::string&>(), strings);
        write(Kind::String, {.span = {placeOf(text), static_cast<std::uint32_t>(text.size())}});
        break;
    }
    default:
        write(Kind::Null, {0.0});
        break;
    }
}

std::optional<StoredJson> StoredJson::Parse(std::string_view text, std::size_t depth,
                                            std::optional<std::size_t> values)
{
    StoredJson stored;
    std::size_t at = 0;
    // At most one value per comma, opening bracket and brace, and one more.
    stored.m_tape.reserve(
        values ? *values
               : 1 + static_cast<std::size_t>(std::ranges::count_if(
                         text, [](char c) { return c == ',' || c == '[' || c == '{'; })));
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
        for (const TapeValue element : *this)
            elements.push_back(element.toJson());
        return array;
    }
    case JsonTape::Kind::Object:
    {
        nlohmann::json object = nlohmann::json::object();
        auto& members = object.get_ref<nlohmann::json::object_t&>();
        for (const TapeValue member : *this)
            members.emplace(std::string(member.key()), member.toJson());
        return object;
    }
    }
    return nullptr;
}
} // namespace vortell
