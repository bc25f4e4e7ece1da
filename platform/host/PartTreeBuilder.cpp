#include "PartTreeBuilder.h"

#include "vortell/JsonRead.h"

using nlohmann::json;

namespace vortell
{
namespace
{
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
    if (open_.empty())
    {
        root_ = std::move(value);
        return root_;
    }
    Frame& parent = open_.back();
    if (parent.value->is_array())
    {
        place = parent.place.item(parent.elements++);
        auto& elements = parent.value->get_ref<json::array_t&>();
        elements.push_back(std::move(value));
        return elements.back();
    }
    place = parent.place.member(memberName_);
    *member_ = std::move(value);
    return *member_;
}

bool PartTreeBuilder::addScalar(json&& value)
{
    JsonPlace place;
    json& added = insert(std::move(value), place);
    complete(added, place, open_.size());
    return true;
}

bool PartTreeBuilder::open(json&& container)
{
    JsonPlace place;
    json& added = insert(std::move(container), place);
    if (open_.size() == kMaxPartFileNesting)
        FailAt(place, "arrays and objects are nested more than " +
                          std::to_string(kMaxPartFileNesting) + " deep");
    open_.push_back({&added, place});
    return true;
}

bool PartTreeBuilder::close()
{
    complete(*open_.back().value, open_.back().place, open_.size() - 1);
    open_.pop_back();
    return true;
}

void PartTreeBuilder::complete(json& value, const JsonPlace& place, std::size_t depth)
{
    if (depth == 0 || depth > kOfferedDepth || !sink_.take(place, depth, value))
        return;
    json& parent = *open_[depth - 1].value;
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
    Frame& object = open_.back();
    auto [member, added] = object.value->get_ref<json::object_t&>().try_emplace(std::move(name));
    if (!added)
        FailAt(object.place.member(member->first), "member given twice");
    member_ = &member->second;
    memberName_ = member->first;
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
    syntaxError_ = syntaxFault(error);
    return false;
}
} // namespace vortell
