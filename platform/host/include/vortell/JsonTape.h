// JSON values held flat: one vector of entries per parsed value instead of a tree of nodes,
// so that reading the elements of a large part file allocates nearly nothing per element.
// The parser is deliberately narrow: it takes plain JSON only (strings without escapes and
// of ASCII text, numbers that fit a double, no member given twice, little nesting) and
// declines everything else, which the part-file reader then reads with the full parser.
// TapeValue reads like a nlohmann::json, so that the readers are written once for both.
#pragma once

#include "VortellApi.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortell
{
class TapeValue;

namespace text_detail
{
template <class Word>
Word LoadWord(const char* p)
{
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Equal bytes, `size` from sizeof(Word) to twice that, in two loads that may overlap.
template <class Word>
bool SameWords(const char* a, const char* b, std::size_t size)
{
    const std::size_t last = size - sizeof(Word);
    return LoadWord<Word>(a) == LoadWord<Word>(b) &&
           LoadWord<Word>(a + last) == LoadWord<Word>(b + last);
}
} // namespace text_detail

// Equal texts. The member names that a reader looks for are short: up to 16 bytes they are
// compared in a few word loads inline, where a call to memcmp would cost more than the test.
inline bool SameText(std::string_view a, std::string_view b)
{
    using namespace text_detail;
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    if (size >= 8)
        return size <= 16 ? SameWords<std::uint64_t>(a.data(), b.data(), size)
                          : std::memcmp(a.data(), b.data(), size) == 0;
    if (size >= 4)
        return SameWords<std::uint32_t>(a.data(), b.data(), size);
    if (size >= 2)
        return SameWords<std::uint16_t>(a.data(), b.data(), size);
    return size == 0 || a[0] == b[0];
}

class VORTELL_API JsonTape
{
public:
    enum class Kind : std::uint8_t
    {
        Null,
        Boolean,
        Integer,  // negative whole numbers
        Unsigned, // whole numbers from 0
        Float,
        String,
        Array,
        Object,
    };

    // A value's number, or where its text or the values inside it are.
    union Number
    {
        double real;
        std::int64_t integer;
        std::uint64_t whole;
        bool flag;
        struct
        {
            std::uint32_t at;   // past a container's values (where a string's text starts)
            std::uint32_t size; // elements or members (a string's bytes)
        } span;
    };

    // A member name's place in the text that the values point into.
    struct Name
    {
        std::uint32_t at = 0;
        std::uint32_t length = 0;
    };

    JsonTape() = default;
    JsonTape(JsonTape&& other) noexcept;
    JsonTape& operator=(JsonTape&& other) noexcept;

    // Appends a tree's value; its strings are appended to `strings`, whose capacity must hold
    // them all (see StringBytes), so that the views into it stay valid.
    void append(const nlohmann::json& value, std::vector<char>& strings);
    // The bytes of the strings and member names in a tree's value.
    static std::size_t StringBytes(const nlohmann::json& value);

    // Forgets every value; the storage stays for the next.
    void clear();
    // How many values and member names a text holds at most.
    struct Room
    {
        std::size_t values = 0;
        std::size_t names = 0;
    };
    // Makes room for that many more values and names without growing on the way.
    void reserve(Room room);
    // Gives back the storage that the values do not use, where that is a large share of it.
    void shrink();
    // Copies the names and strings into `kept`, each name once, and points the values there
    // instead of into the text they were parsed from.
    void keepText(std::vector<char>& kept);

    // Appends the value at text[at] (after white space) and moves `at` past it. `depth` is the
    // number of arrays and objects already open around it. False when the text is not a value
    // that this parser takes; the tape is then left in an unspecified state. `shareNames`, for
    // a large value that is kept: members of the same name mostly share one, which costs a
    // compare for each.
    bool parse(std::string_view text, std::size_t& at, std::size_t depth, bool shareNames = false);

    // The last value parsed.
    TapeValue last() const;

    Kind kind(std::uint32_t index) const { return static_cast<Kind>(m_heads[index] & kKindMask); }
    const Number& number(std::uint32_t index) const { return m_numbers[index]; }
    // Elements or members; 0 for a scalar.
    std::uint32_t count(std::uint32_t index) const
    {
        return IsContainer(kind(index)) ? m_numbers[index].span.size : 0;
    }
    // Null, a boolean or a number: `number` holds the value, and nothing else.
    bool scalar(std::uint32_t index) const
    {
        return !IsContainer(kind(index)) && kind(index) != Kind::String;
    }
    // The member name of a value, for a member of an object; empty for any other.
    std::string_view key(std::uint32_t index) const
    {
        const Name name = m_names[m_heads[index] >> kKindBits];
        return {m_base + name.at, name.length};
    }
    // A string's text.
    std::string_view text(std::uint32_t index) const
    {
        const Number& value = m_numbers[index];
        return kind(index) == Kind::String && value.span.size != 0
                   ? std::string_view(m_base + value.span.at, value.span.size)
                   : std::string_view();
    }
    // The index after the value at `index` and all the values inside it.
    std::uint32_t after(std::uint32_t index) const
    {
        return IsContainer(kind(index)) ? m_numbers[index].span.at : index + 1;
    }

    // Moves `at` past white space; false at the end of the text.
    static bool SkipSpace(std::string_view text, std::size_t& at);
    // A string at text[at] (its opening quote) without escapes or bytes beyond ASCII.
    static std::optional<std::string_view> ParseString(std::string_view text, std::size_t& at);

private:
    // A value's head holds its kind in the low bits and the index of its name above them.
    static constexpr unsigned kKindBits = 3;
    static constexpr std::uint32_t kKindMask = (1u << kKindBits) - 1;

    static constexpr bool IsContainer(Kind kind) { return kind >= Kind::Array; }
    static std::uint32_t Head(Kind kind, std::uint32_t name)
    {
        return static_cast<std::uint32_t>(kind) | name << kKindBits;
    }

    // Frees the tables, which are allocated without being initialized: each value is written
    // whole when it is read.
    struct Free
    {
        void operator()(void* block) const;
    };
    template <class T>
    using Table = std::unique_ptr<T[], Free>;

    // Appends the value at `p` (not white space, not the end), read no further than `end`: the
    // position after it, or null when this parser does not take it.
    template <bool ShareNames>
    const char* parseValue(const char* p, const char* end, std::size_t depth);
    // An array or object at `p`, as parseValue; `name` is the index of its name, 0 for none.
    template <bool Object, bool ShareNames>
    const char* parseContainer(const char* p, const char* end, std::size_t depth,
                               std::uint32_t name);
    // A string, number, boolean or null at `p`, as parseValue.
    const char* parseScalar(const char* p, const char* end, std::uint32_t name);
    static const char* ParseNumber(const char* p, const char* end, Kind& kind, Number& number);
    // A string at `p` (its opening quote), as ParseNumber a number.
    const char* parseString(const char* p, const char* end, Number& number) const;
    // Takes `text` as the one that the values point into; false when the tape holds values
    // of another text or places in it do not fit 32 bits.
    bool useText(const char* base, std::size_t size);
    // Where `part` (a part of the tape's text) starts.
    std::uint32_t placeOf(std::string_view part) const;
    // Room for one more value at the end, not yet written, at `index`; false when the tape is
    // full.
    bool push(std::uint32_t& index)
    {
        if (m_size == m_capacity && !grow(std::size_t{m_size} + 1)) [[unlikely]]
            return false;
        index = m_size++;
        return true;
    }
    // Room for `entries` values in all, at least twice as many when it grows; false beyond the
    // most that a tape holds.
    bool grow(std::size_t entries);
    // The index of a new member name.
    std::uint32_t addName(Name name)
    {
        if (m_nameCount == m_nameCapacity) [[unlikely]]
            growNames();
        m_names[m_nameCount] = name;
        return m_nameCount++;
    }
    void growNames();
    // The index of a name the same as `name` that a member had lately, found by `slot` (of its
    // length and end bytes), or of `name` added.
    std::uint32_t shareName(Name name, std::size_t slot);
    std::string_view nameText(Name name) const { return {m_base + name.at, name.length}; }
    bool hasRepeatedMember(std::uint32_t container) const;
    void appendValue(const nlohmann::json& value, std::optional<std::string_view> key,
                     std::vector<char>& strings);

    // A value's head and number sit at the same index in their tables, so that one index reads
    // both without a test; a container's values follow it, each followed by the values inside
    // it. 12 bytes a value: a large tape of records is mostly values.
    Table<std::uint32_t> m_heads;
    Table<Number> m_numbers;
    // The member names; the first is the empty name of the values that are no member. One per
    // member while values are added, each name once when the text is kept.
    Table<Name> m_names;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_nameCount = 1;
    std::uint32_t m_nameCapacity = 0;
    // The names that shareName finds, by slot; 0 for none.
    std::array<std::uint32_t, 64> m_sharedNames{};
    std::uint32_t m_last = 0;
    const char* m_base = nullptr; // the text of the names and strings
};

// A value of a tape, read with the names of nlohmann::json.
class VORTELL_API TapeValue
{
public:
    TapeValue(const JsonTape& tape, std::uint32_t index) : m_tape(&tape), m_index(index) {}

    bool is_null() const { return kind() == JsonTape::Kind::Null; }
    bool is_boolean() const { return kind() == JsonTape::Kind::Boolean; }
    bool is_number_integer() const
    {
        return kind() == JsonTape::Kind::Integer || kind() == JsonTape::Kind::Unsigned;
    }
    bool is_number_unsigned() const { return kind() == JsonTape::Kind::Unsigned; }
    bool is_number() const { return is_number_integer() || kind() == JsonTape::Kind::Float; }
    bool is_string() const { return kind() == JsonTape::Kind::String; }
    bool is_array() const { return kind() == JsonTape::Kind::Array; }
    bool is_object() const { return kind() == JsonTape::Kind::Object; }

    // Steps through an array's elements or an object's members in the order of the text.
    class Iterator
    {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = TapeValue;
        using difference_type = std::ptrdiff_t;
        using reference = TapeValue;
        using pointer = void;

        Iterator() = default;
        Iterator(const JsonTape& tape, std::uint32_t index) : m_tape(&tape), m_index(index) {}

        TapeValue operator*() const { return {*m_tape, m_index}; }
        Iterator& operator++()
        {
            m_index = m_tape->after(m_index);
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const JsonTape* m_tape = nullptr;
        std::uint32_t m_index = 0;
    };

    // Elements or members; 0 for a scalar.
    std::size_t size() const { return m_tape->count(m_index); }
    bool empty() const { return size() == 0; }
    // A scalar's range is empty.
    Iterator begin() const { return {*m_tape, m_index + 1}; }
    Iterator end() const { return {*m_tape, m_tape->after(m_index)}; }
    // The member of that name.
    std::optional<TapeValue> member(std::string_view name) const
    {
        if (kind() != JsonTape::Kind::Object)
            return std::nullopt;
        for (const TapeValue value : *this)
            if (SameText(value.key(), name))
                return value;
        return std::nullopt;
    }
    // The name of this value in its object.
    std::string_view key() const { return m_tape->key(m_index); }
    // Where the value sits: TapeValue(tape(), index()) is this value again.
    const JsonTape& tape() const { return *m_tape; }
    std::uint32_t index() const { return m_index; }

    template <class T>
    T get() const;
    std::string_view text() const { return m_tape->text(m_index); }

    // The value as nlohmann::json, numbers of the kinds its parser would give them.
    nlohmann::json toJson() const;
    // The value as JSON text, for messages.
    std::string dump() const { return toJson().dump(); }

private:
    const JsonTape::Number& number() const { return m_tape->number(m_index); }
    JsonTape::Kind kind() const { return m_tape->kind(m_index); }
    bool scalar() const { return m_tape->scalar(m_index); }

    const JsonTape* m_tape;
    std::uint32_t m_index;
};

// A member of a tape's object, held by value: reads like a pointer to it, null when there is
// none.
class TapeMember
{
public:
    TapeMember() = default;
    explicit TapeMember(std::optional<TapeValue> value) : m_value(value) {}

    explicit operator bool() const { return m_value.has_value(); }
    TapeValue operator*() const { return *m_value; }
    const TapeValue* operator->() const { return &*m_value; }

private:
    std::optional<TapeValue> m_value;
};

// A value on a tape of its own, with the text its strings and names point into; moving it
// keeps them valid.
class VORTELL_API StoredJson
{
public:
    // The value that `text` holds whole; nothing when the tape parser declines it. `depth`
    // is the nesting around it in its file; `room`, at least the values and names it holds,
    // when known (see ContainerScan).
    static std::optional<StoredJson> Parse(std::string_view text, std::size_t depth,
                                           std::optional<JsonTape::Room> room = std::nullopt);
    static StoredJson FromTree(const nlohmann::json& value);

    TapeValue root() const { return m_tape.last(); }

private:
    std::vector<char> m_text;
    JsonTape m_tape;
};

template <>
inline double TapeValue::get<double>() const
{
    switch (kind())
    {
    case JsonTape::Kind::Integer:
        return static_cast<double>(number().integer);
    case JsonTape::Kind::Unsigned:
        return static_cast<double>(number().whole);
    case JsonTape::Kind::Float:
        return number().real;
    default:
        return 0.0;
    }
}

// As nlohmann::json converts: an unsigned value beyond the range wraps.
template <>
inline std::int64_t TapeValue::get<std::int64_t>() const
{
    if (!scalar())
        return 0;
    return kind() == JsonTape::Kind::Unsigned ? static_cast<std::int64_t>(number().whole)
                                              : number().integer;
}

template <>
inline std::uint64_t TapeValue::get<std::uint64_t>() const
{
    if (!scalar())
        return 0;
    return kind() == JsonTape::Kind::Unsigned ? number().whole
                                              : static_cast<std::uint64_t>(number().integer);
}

template <>
inline bool TapeValue::get<bool>() const
{
    return scalar() && number().flag;
}
} // namespace vortell
