/*
 * Turns the parser's events into a JSON tree, with m_open holding the chain of containers still
 * open. Scalars and newly opened containers both enter through insert; complete then offers a
 * scalar to the sink at once and a container when it closes. In an object, key has to come before
 * the value, because it leaves the slot and name that insert fills.
 */
#include "PartTreeBuilder.h"

#include "vortell/JsonRead.h"

using nlohmann::json;

namespace vortell
{
namespace
{
// The parser's exception id of a number that does not fit a double.
constexpr int kNumberOverflow = 406;

// "line L, column C: what" from the parser's message, which carries the position.
std::string syntaxFault(const json::exception& error)
{
    const std::string_view message = error.what();
    constexpr std::string_view marker = "parse error at ";
    const auto at = message.find(marker);
    if (at == std::string_view::npos)
        return std::string(message);
    return std::string(message.substr(at + marker.size()));
}
} // namespace

json& PartTreeBuilder::insert(json&& value, JsonPlace& place)
{
    if (m_open.empty())
    {
        m_root = std::move(value);
        return m_root;
    }
    Frame& parent = m_open.back();
    if (parent.value->is_array())
    {
        // The index comes from the frame's counter, not the array's size, since taken elements are
        // popped: after two taken elements the array is empty, yet the next one is placed at index
        // 2.
        place = parent.place.item(parent.elements++);
        auto& elements = parent.value->get_ref<json::array_t&>();
        elements.push_back(std::move(value));
        return elements.back();
    }
    place = parent.place.member(m_memberName);
    *m_member = std::move(value);
    return *m_member;
}

bool PartTreeBuilder::addScalar(json&& value)
{
    JsonPlace place;
    json& added = insert(std::move(value), place);
    complete(added, place, m_open.size());
    return true;
}

bool PartTreeBuilder::open(json&& container)
{
    JsonPlace place;
    json& added = insert(std::move(container), place);
    // Checked after insert because insert works out the place that the fault names. With 64
    // containers open, the 65th is refused.
    if (m_open.size() == kMaxPartFileNesting)
        FailAt(place, "arrays and objects are nested more than " +
                          std::to_string(kMaxPartFileNesting) + " deep");
    // The pointer stays good while the frame is open: a parent array gets no new element until
    // this container has closed.
    m_open.push_back({&added, place});
    return true;
}

bool PartTreeBuilder::close()
{
    // The frame is popped only afterwards, as its place is still in use. The depth leaves out the
    // container itself, so the root closes at depth 0.
    complete(*m_open.back().value, m_open.back().place, m_open.size() - 1);
    m_open.pop_back();
    return true;
}

void PartTreeBuilder::complete(json& value, const JsonPlace& place, std::size_t depth)
{
    // The root has no parent to be removed from, so it is not offered. For any other value,
    // m_open[depth - 1] is its parent, whether it is a scalar or a container that is closing.
    if (depth == 0 || depth > kOfferedDepth || !m_sink.take(place, depth, value))
        return;
    json& parent = *m_open[depth - 1].value;
    // The value completed last is the array's last element, so popping removes exactly that one.
    if (parent.is_array())
        parent.get_ref<json::array_t&>().pop_back();
    else
        parent.erase(std::string(place.key));
}

bool PartTreeBuilder::null()
{
    return addScalar(nullptr);
}

bool PartTreeBuilder::boolean(bool value)
{
    return addScalar(value);
}

bool PartTreeBuilder::number_integer(number_integer_t value)
{
    return addScalar(value);
}

bool PartTreeBuilder::number_unsigned(number_unsigned_t value)
{
    return addScalar(value);
}

bool PartTreeBuilder::number_float(number_float_t value, const string_t&)
{
    return addScalar(value);
}

bool PartTreeBuilder::string(string_t& value)
{
    return addScalar(std::move(value));
}

bool PartTreeBuilder::binary(binary_t& value)
{
    return addScalar(json(std::move(value)));
}

bool PartTreeBuilder::start_object(std::size_t)
{
    return open(json::object());
}

bool PartTreeBuilder::key(string_t& name)
{
    Frame& object = m_open.back();
    // The member is created as null before its value is read, so a repeated name is caught at the
    // name.
    auto [member, added] = object.value->get_ref<json::object_t&>().try_emplace(std::move(name));
    if (!added)
        FailAt(object.place.member(member->first), "member given twice");
    // Both refer into the map's node, which does not move when other members are added; they hold
    // until the member is taken out.
    m_member = &member->second;
    m_memberName = member->first;
    return true;
}

bool PartTreeBuilder::end_object()
{
    return close();
}

bool PartTreeBuilder::start_array(std::size_t)
{
    return open(json::array());
}

bool PartTreeBuilder::end_array()
{
    return close();
}

bool PartTreeBuilder::parse_error(std::size_t, const std::string&, const json::exception& error)
{
    // A number too large for a double is well-formed text: it is placed like any value.
    if (error.id == kNumberOverflow)
    {
        const std::string_view message = error.what();
        // Skips the bracketed exception id and the space after it, leaving text such as "number
        // overflow parsing '1e999'".
        const std::string_view fault = message.substr(message.find(']') + 2);
        if (m_open.empty())
            FailAt(JsonPlace{}, std::string(fault));
        const Frame& parent = m_open.back();
        // The number never reached insert, so the counter still holds the index it would have had.
        FailAt(parent.value->is_array() ? parent.place.item(parent.elements)
                                        : parent.place.member(m_memberName),
               std::string(fault));
    }
    m_syntaxError = syntaxFault(error);
    return false;
}
} // namespace vortell
