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
static_assert(sizeof(JsonTape::Number) == 8 && sizeof(JsonTape::Name) == 8);

namespace
{
// The most values a tape holds: a value's head holds the index of its name in the bits above
// its kind.
constexpr std::size_t kMostValues = (std::size_t{1} << (32 - 3)) - 1;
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

void JsonTape::Free::operator()(void* block) const
{
    std::free(block);
}

namespace
{
// `table` with room for `count` items, those it held kept; realloc, unlike a new block and a
// copy, lets a large table grow in place. The items are plain data, written before they are
// read.
template <class T, class Table>
void Resize(Table& table, std::size_t count)
{
    void* room = std::realloc(table.get(), count * sizeof(T));
    if (room == nullptr)
        throw std::bad_alloc();
    static_cast<void>(table.release());
    table.reset(static_cast<T*>(room));
}
} // namespace

JsonTape::JsonTape(JsonTape&& other) noexcept
{
    *this = std::move(other);
}

JsonTape& JsonTape::operator=(JsonTape&& other) noexcept
{
    m_heads = std::move(other.m_heads);
    m_numbers = std::move(other.m_numbers);
    m_names = std::move(other.m_names);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_nameCount = std::exchange(other.m_nameCount, 1);
    m_nameCapacity = std::exchange(other.m_nameCapacity, 0);
    m_last = std::exchange(other.m_last, 0);
    m_base = std::exchange(other.m_base, nullptr);
    return *this;
}

void JsonTape::clear()
{
    m_size = 0;
    m_nameCount = 1;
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
    if (entries > kMostValues)
        return false;
    const std::size_t capacity =
        std::clamp<std::size_t>(std::size_t{m_capacity} * 2, entries, kMostValues);
    Resize<std::uint32_t>(m_heads, capacity);
    Resize<Number>(m_numbers, capacity);
    m_capacity = static_cast<std::uint32_t>(capacity);
    // Every value reads a name, the empty one when it is no member.
    if (m_nameCapacity == 0)
        growNames();
    return true;
}

void JsonTape::growNames()
{
    // There are fewer names than values, whose count is checked as they are added.
    constexpr std::size_t kFirstNames = 16;
    const std::size_t capacity =
        std::max<std::size_t>(std::size_t{m_nameCapacity} * 2, kFirstNames);
    Resize<Name>(m_names, capacity);
    m_names[0] = {};
    m_nameCapacity = static_cast<std::uint32_t>(capacity);
}

void JsonTape::reserve(Room room)
{
    if (std::size_t{m_size} + room.values > m_capacity)
        grow(std::min(std::size_t{m_size} + room.values, kMostValues));
    const std::size_t names = std::min(std::size_t{m_nameCount} + room.names, kMostValues + 1);
    if (names > m_nameCapacity)
    {
        Resize<Name>(m_names, names);
        m_names[0] = {};
        m_nameCapacity = static_cast<std::uint32_t>(names);
    }
}

void JsonTape::shrink()
{
    // A few unused values are not worth the calls.
    if (m_capacity - m_size <= m_size / 8 || m_size == 0)
        return;
    Resize<std::uint32_t>(m_heads, m_size);
    Resize<Number>(m_numbers, m_size);
    m_capacity = m_size;
}

void JsonTape::keepText(std::vector<char>& kept)
{
    // Records repeat a few member names for every record: keeping each once leaves mostly ids.
    // A name is looked up in a small cache by its length and end bytes before the table, so
    // that the few names of the records are found in a compare or two.
    struct Cached
    {
        std::string_view name;
        std::uint32_t index = 0;
    };
    constexpr std::size_t kCachedNames = 256;
    std::array<Cached, kCachedNames> cache{};
    std::unordered_map<std::string_view, std::uint32_t> indices;
    std::vector<Name> names(1);
    kept.clear();
    const auto keepName = [&](std::string_view name)
    {
        const std::size_t ends = static_cast<unsigned char>(name.front()) * 31u +
                                 static_cast<unsigned char>(name.back());
        Cached& cached = cache[(ends * 31 + name.size()) % kCachedNames];
        if (SameText(cached.name, name))
            return cached.index;
        const auto [found, fresh] =
            indices.try_emplace(name, static_cast<std::uint32_t>(names.size()));
        if (fresh)
        {
            names.push_back(
                {static_cast<std::uint32_t>(kept.size()), static_cast<std::uint32_t>(name.size())});
            kept.insert(kept.end(), name.begin(), name.end());
        }
        cached = {name, found->second};
        return found->second;
    };
    // Each member's name is found among the names kept, and its place there is held in the
    // name's `at` until the values take it; the empty name stays the first.
    // Names shared while parsing are mostly kept at the same index, and the values then keep
    // theirs.
    bool sameIndices = true;
    for (std::uint32_t name = 1; name < m_nameCount; ++name)
    {
        const Name member = m_names[name];
        m_names[name].at = member.length == 0 ? 0 : keepName(nameText(member));
        sameIndices = sameIndices && m_names[name].at == name;
    }
    m_names[0].at = 0;
    // The strings are copied behind the names into a text that doubles when full, which is
    // cheaper than inserting each.
    std::size_t at = kept.size();
    for (std::uint32_t index = 0; index < m_size; ++index)
    {
        if (!sameIndices)
            m_heads[index] = Head(kind(index), m_names[m_heads[index] >> kKindBits].at);
        if (kind(index) != Kind::String || m_numbers[index].span.size == 0)
            continue;
        const std::string_view string = text(index);
        if (at + string.size() > kept.size())
            kept.resize(std::max(kept.size() * 2, at + string.size()));
        std::memcpy(kept.data() + at, string.data(), string.size());
        m_numbers[index].span.at = static_cast<std::uint32_t>(at);
        at += string.size();
    }
    kept.resize(at);
    kept.shrink_to_fit();
    Resize<Name>(m_names, names.size());
    std::ranges::copy(names, m_names.get());
    m_nameCount = static_cast<std::uint32_t>(names.size());
    m_nameCapacity = m_nameCount;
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

bool JsonTape::parse(std::string_view text, std::size_t& at, std::size_t depth, bool shareNames)
{
    if (!useText(text.data(), text.size()) || at > text.size())
        return false;
    const std::uint32_t index = m_size;
    const char* const end = text.data() + text.size();
    const char* const start = SkipBlank(text.data() + at, end);
    if (shareNames)
        m_sharedNames.fill(0);
    const char* const after = start == end ? nullptr
                              : shareNames ? parseValue<true>(start, end, depth)
                                           : parseValue<false>(start, end, depth);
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
    JsonTape::Number value;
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
                                                                Kind& kind, Number& number)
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

inline const char* JsonTape::parseString(const char* p, const char* end, Number& number) const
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
                         JsonTape::Number& number)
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

[[gnu::always_inline]] inline const char* JsonTape::parseScalar(const char* p, const char* end,
                                                                std::uint32_t name)
{
    std::uint32_t index = 0;
    if (!push(index))
        return nullptr;
    Kind kind = Kind::Null;
    Number number = {0.0};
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
    // Written whole, once: the tables are not initialized.
    m_heads[index] = Head(kind, name);
    m_numbers[index] = number;
    return p;
}

template <bool ShareNames>
const char* JsonTape::parseValue(const char* p, const char* end, std::size_t depth)
{
    switch (*p)
    {
    case '{':
        return parseContainer<true, ShareNames>(p, end, depth, 0);
    case '[':
        return parseContainer<false, ShareNames>(p, end, depth, 0);
    default:
        return parseScalar(p, end, 0);
    }
}

std::uint32_t JsonTape::shareName(Name name, std::size_t slot)
{
    const std::uint32_t known = m_sharedNames[slot];
    if (known != 0 && SameText(nameText(m_names[known]), nameText(name)))
        return known;
    const std::uint32_t added = addName(name);
    m_sharedNames[slot] = added;
    return added;
}

// The cursor is a local pointer returned from call to call, so that it stays in a register.
template <bool Object, bool ShareNames>
const char* JsonTape::parseContainer(const char* p, const char* end, std::size_t depth,
                                     std::uint32_t name)
{
    if (depth + 1 > kMaxTapeNesting)
        return nullptr;
    constexpr char kClosing = Object ? '}' : ']';
    // The container's number is written once its values are: they follow it.
    std::uint32_t index = 0;
    if (!push(index))
        return nullptr;
    m_heads[index] = Head(Object ? Kind::Object : Kind::Array, name);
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
            Name member;
            std::uint32_t memberName = 0;
            if constexpr (Object)
            {
                if (*p != '"')
                    return nullptr;
                const char* const nameEnd = StringEnd(p + 1, end);
                if (nameEnd == nullptr)
                    return nullptr;
                const auto length = static_cast<std::size_t>(nameEnd - (p + 1));
                member = {length == 0 ? 0 : static_cast<std::uint32_t>(p + 1 - m_base),
                          static_cast<std::uint32_t>(length)};
                const std::size_t ends = length == 0
                                             ? 0
                                             : std::size_t{static_cast<unsigned char>(p[1])} +
                                                   static_cast<unsigned char>(nameEnd[-1]);
                const std::size_t slot = (length + ends) % 64;
                const std::uint64_t bit = std::uint64_t{1} << slot;
                alike |= nameBits & bit;
                nameBits |= bit;
                p = SkipBlank(nameEnd + 1, end);
                if (p == end || *p != ':')
                    return nullptr;
                p = SkipBlank(p + 1, end);
                if (p == end)
                    return nullptr;
                if constexpr (ShareNames)
                    memberName = shareName(member, slot);
                else
                    memberName = addName(member);
            }
            ++count;
            // Scalars are most of a part's values: they are read here, without a call.
            if (*p == '{')
                p = parseContainer<true, ShareNames>(p, end, depth + 1, memberName);
            else if (*p == '[')
                p = parseContainer<false, ShareNames>(p, end, depth + 1, memberName);
            else
                p = parseScalar(p, end, memberName);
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
    m_numbers[index].span = {m_size, count};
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
    appendValue(value, std::nullopt, strings);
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

void JsonTape::appendValue(const nlohmann::json& value, std::optional<std::string_view> key,
                           std::vector<char>& strings)
{
    std::uint32_t index = 0;
    if (!push(index))
        throw std::length_error("a tape holds fewer than 2^29 values");
    const std::uint32_t name =
        key ? addName({placeOf(*key), static_cast<std::uint32_t>(key->size())}) : 0;
    const auto write = [&](Kind kind, Number number)
    {
        m_heads[index] = Head(kind, name);
        m_numbers[index] = number;
    };
    switch (value.type())
    {
    case nlohmann::json::value_t::object:
        for (const auto& [member, memberValue] : value.items())
            appendValue(memberValue, Keep(member, strings), strings);
        write(Kind::Object, {.span = {m_size, static_cast<std::uint32_t>(value.size())}});
        break;
    case nlohmann::json::value_t::array:
        for (const nlohmann::json& element : value)
            appendValue(element, std::nullopt, strings);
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
                                            std::optional<JsonTape::Room> room)
{
    StoredJson stored;
    std::size_t at = 0;
    // At most one value per comma, opening bracket and brace, and one more; at most one name
    // per colon.
    const auto count = [&](auto pick)
    { return static_cast<std::size_t>(std::ranges::count_if(text, pick)); };
    stored.m_tape.reserve(
        room ? *room
             : JsonTape::Room{1 + count([](char c) { return c == ',' || c == '[' || c == '{'; }),
                              count([](char c) { return c == ':'; })});
    if (!stored.m_tape.parse(text, at, depth, true) || JsonTape::SkipSpace(text, at))
        return std::nullopt;
    stored.m_tape.shrink();
    stored.m_tape.keepText(stored.m_text);
    return stored;
}

StoredJson StoredJson::FromTree(const nlohmann::json& value)
{
    StoredJson stored;
    std::vector<char> strings;
    strings.reserve(JsonTape::StringBytes(value));
    stored.m_tape.append(value, strings);
    stored.m_tape.shrink();
    // Each name once, as a parsed tape keeps them.
    stored.m_tape.keepText(stored.m_text);
    return stored;
}

nlohmann::json TapeValue::toJson() const
{
    switch (kind())
    {
    case JsonTape::Kind::Null:
        return nullptr;
    case JsonTape::Kind::Boolean:
        return number().flag;
    case JsonTape::Kind::Integer:
        return number().integer;
    case JsonTape::Kind::Unsigned:
        return number().whole;
    case JsonTape::Kind::Float:
        return number().real;
    case JsonTape::Kind::String:
        return std::string(text());
    case JsonTape::Kind::Array:
    {
        nlohmann::json array = nlohmann::json::array();
        auto& elements = array.get_ref<nlohmann::json::array_t&>();
        elements.reserve(size());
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
