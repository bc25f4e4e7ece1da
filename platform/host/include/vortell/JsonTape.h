// JSON values held flat: one vector of entries per parsed value instead of a tree of nodes,
// so that reading the elements of a large part file allocates nearly nothing per element.
// The parser is deliberately narrow: it takes plain JSON only (strings without escapes and
// of ASCII text, numbers that fit a double, no member given twice, little nesting) and
// declines everything else, which the part-file reader then reads with the full parser.
// TapeValue reads like a nlohmann::json, so that the readers are written once for both.
#pragma once

#include "VortellApi.h"

#include <nlohmann/json.hpp>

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

    // 16 bytes: a large tape of records is mostly entries. Names and strings are held as
    // places in the one text that the tape's values point into.
    struct Entry
    {
        std::uint32_t keyAt = 0;
        std::uint32_t keyLength : 29 = 0; // of the member name
        std::uint32_t kindBits : 3 = 0;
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
        } number = {0.0};

        Kind kind() const { return static_cast<Kind>(kindBits); }
        void setKind(Kind kind) { kindBits = static_cast<std::uint32_t>(kind); }
        // Elements or members; 0 for a scalar.
        std::uint32_t count() const
        {
            return kind() == Kind::Array || kind() == Kind::Object ? number.span.size : 0;
        }
        // Null, a boolean or a number: `number` holds the value, and nothing else.
        bool scalar() const
        {
            return kind() != Kind::Array && kind() != Kind::Object && kind() != Kind::String;
        }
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
    // Makes room for `values` values without growing on the way.
    void reserve(std::size_t values);
    // Gives back the storage that the values do not use, where that is a large share of it.
    void shrink();
    // Copies the names and strings into `kept`, each name once, and points the values there
    // instead of into the text they were parsed from.
    void keepText(std::vector<char>& kept);

    // Appends the value at text[at] (after white space) and moves `at` past it. `depth` is the
    // number of arrays and objects already open around it. False when the text is not a value
    // that this parser takes; the tape is then left in an unspecified state.
    bool parse(std::string_view text, std::size_t& at, std::size_t depth);

    // The last value parsed.
    TapeValue last() const;

    const Entry& entry(std::uint32_t index) const { return m_entries[index]; }
    // The member name of an entry, for a member of an object.
    std::string_view key(const Entry& entry) const
    {
        return entry.keyLength == 0 ? std::string_view()
                                    : std::string_view(m_base + entry.keyAt, entry.keyLength);
    }
    // A string's text.
    std::string_view text(const Entry& entry) const
    {
        return entry.kind() == Kind::String && entry.number.span.size != 0
                   ? std::string_view(m_base + entry.number.span.at, entry.number.span.size)
                   : std::string_view();
    }
    // The entry after the value at `index` and all the values inside it.
    std::uint32_t after(std::uint32_t index) const
    {
        const Entry& value = m_entries[index];
        return value.kind() == Kind::Array || value.kind() == Kind::Object ? value.number.span.at
                                                                           : index + 1;
    }

    // Moves `at` past white space; false at the end of the text.
    static bool SkipSpace(std::string_view text, std::size_t& at);
    // A string at text[at] (its opening quote) without escapes or bytes beyond ASCII.
    static std::optional<std::string_view> ParseString(std::string_view text, std::size_t& at);

private:
    // Frees the entries, which are allocated without being initialized: each is written whole
    // when its value is read.
    struct FreeEntries
    {
        void operator()(Entry* entries) const;
    };

    // Appends the value at `p` (not white space, not the end), read no further than `end`: the
    // position after it, or null when this parser does not take it.
    const char* parseValue(const char* p, const char* end, std::size_t depth, std::uint32_t keyAt,
                           std::uint32_t keyLength);
    // An array or object at `p`, as parseValue.
    template <bool Object>
    const char* parseContainer(const char* p, const char* end, std::size_t depth,
                               std::uint32_t keyAt, std::uint32_t keyLength);
    // A string, number, boolean or null at `p`, as parseValue.
    const char* parseScalar(const char* p, const char* end, std::uint32_t keyAt,
                            std::uint32_t keyLength);
    static const char* ParseNumber(const char* p, const char* end, Kind& kind,
                                   Entry::Number& number);
    // A string at `p` (its opening quote), as ParseNumber a number.
    const char* parseString(const char* p, const char* end, Entry::Number& number) const;
    // Takes `text` as the one that the values point into; false when the tape holds values
    // of another text or places in it do not fit an entry.
    bool useText(const char* base, std::size_t size);
    // Where `part` (a part of the tape's text) starts.
    std::uint32_t placeOf(std::string_view part) const;
    // Room for one more entry at the end, not yet written; null when the tape is full.
    Entry* push()
    {
        if (m_size == m_capacity && !grow(std::size_t{m_size} + 1)) [[unlikely]]
            return nullptr;
        return &m_entries[m_size++];
    }
    // Room for `entries` entries in all, at least twice as many when it grows; false beyond the
    // most that a tape holds.
    bool grow(std::size_t entries);
    bool hasRepeatedMember(std::uint32_t container) const;
    void appendValue(const nlohmann::json& value, std::string_view key, std::vector<char>& strings);

    // A container's values follow its entry, each followed by the values inside it.
    std::unique_ptr<Entry[], FreeEntries> m_entries;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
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
    std::size_t size() const { return entry().count(); }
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
    std::string_view key() const { return m_tape->key(entry()); }
    // Where the value sits: TapeValue(tape(), index()) is this value again.
    const JsonTape& tape() const { return *m_tape; }
    std::uint32_t index() const { return m_index; }

    template <class T>
    T get() const;
    std::string_view text() const { return m_tape->text(entry()); }

    // The value as nlohmann::json, numbers of the kinds its parser would give them.
    nlohmann::json toJson() const;
    // The value as JSON text, for messages.
    std::string dump() const { return toJson().dump(); }

private:
    const JsonTape::Entry& entry() const { return m_tape->entry(m_index); }
    JsonTape::Kind kind() const { return entry().kind(); }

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
    // is the nesting around it in its file; `values`, at least as many as it holds, when
    // known (see ContainerScan).
    static std::optional<StoredJson> Parse(std::string_view text, std::size_t depth,
                                           std::optional<std::size_t> values = std::nullopt);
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
        return static_cast<double>(entry().number.integer);
    case JsonTape::Kind::Unsigned:
        return static_cast<double>(entry().number.whole);
    case JsonTape::Kind::Float:
        return entry().number.real;
    default:
        return 0.0;
    }
}

// As nlohmann::json converts: an unsigned value beyond the range wraps.
template <>
inline std::int64_t TapeValue::get<std::int64_t>() const
{
    if (!entry().scalar())
        return 0;
    return kind() == JsonTape::Kind::Unsigned ? static_cast<std::int64_t>(entry().number.whole)
                                              : entry().number.integer;
}

template <>
inline std::uint64_t TapeValue::get<std::uint64_t>() const
{
    if (!entry().scalar())
        return 0;
    return kind() == JsonTape::Kind::Unsigned ? entry().number.whole
                                              : static_cast<std::uint64_t>(entry().number.integer);
}

template <>
inline bool TapeValue::get<bool>() const
{
    return entry().scalar() && entry().number.flag;
}
} // namespace vortell
