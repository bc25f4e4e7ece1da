// Builds the tree of a part file's JSON text as the parser reads it, so that a reader can
// take values out of it as soon as they are complete: a large part never stands in memory
// twice, as text tree and as model. Refuses nesting deeper than kMaxPartFileNesting and a
// member given twice in one object.
#pragma once

#include "vortell/JsonPlace.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace vortell
{
// Arrays and objects open at once, the outermost counted. Readers of the tree recurse,
// so a limit keeps a hostile file from exhausting the stack.
constexpr std::size_t kMaxPartFileNesting = 64;

class PartTreeBuilder final : public nlohmann::json_sax<nlohmann::json>
{
public:
    // Offered every complete value down to kOfferedDepth (the root's members are at depth 1).
    class Sink
    {
    public:
        // True when the sink took the value; it then leaves the tree.
        virtual bool take(const JsonPlace& place, std::size_t depth, nlohmann::json& value) = 0;

    protected:
        ~Sink() = default;
    };
    static constexpr std::size_t kOfferedDepth = 4;

    PartTreeBuilder(nlohmann::json& root, Sink& sink) : m_root(root), m_sink(sink) {}

    // "line L, column C: what" after the parser met a syntax error.
    const std::string& syntaxError() const { return m_syntaxError; }

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& name) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& error) override;

private:
    struct Frame
    {
        nlohmann::json* value;
        JsonPlace place;
        std::size_t elements = 0; // of an array, taken ones included
    };

    // Puts the value at the next place of the innermost open array or object.
    nlohmann::json& insert(nlohmann::json&& value, JsonPlace& place);
    bool addScalar(nlohmann::json&& value);
    bool open(nlohmann::json&& container);
    bool close();
    // Offers the complete value to the sink, and drops it from the tree when taken.
    void complete(nlohmann::json& value, const JsonPlace& place, std::size_t depth);

    nlohmann::json& m_root;
    Sink& m_sink;
    std::deque<Frame> m_open; // a deque: places point at their parents' places
    nlohmann::json* m_member = nullptr;
    std::string_view m_memberName;
    std::string m_syntaxError;
};
} // namespace vortell
