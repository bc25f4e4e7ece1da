// The members that the reader of one kind of element looks for, found in one pass over the
// element's object: a search by name for each member, and another pass for unknown names,
// would cost more than reading the element. The faults are those of reading::Required and
// reading::CheckMembers, met in the order the reader asks.
#pragma once

#include "ValueReading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vortell::reading
{
// `Members` holds an enumeration `Name` of the members and their names at their values,
// `kNames`.
template <class Node, class Members>
class ElementMembers
{
public:
    using Name = typename Members::Name;
    // What reading::Optional gives: reads like a pointer to the member, null when there is none.
    using Value = decltype(reading::Optional(std::declval<const Node&>(), std::string_view()));

    ElementMembers(const Node& node, const JsonPlace& place) : m_place(place)
    {
        if (!node.is_object())
            FailNotObject(place);
        if constexpr (kOnTape)
            m_tape = &node.tape();
        ForEachMember(node,
                      [&](std::string_view name, Held member)
                      {
                          for (std::size_t i = 0; i < kCount; ++i)
                              if (SameText(Members::kNames[i], name))
                              {
                                  m_held[i] = member;
                                  return;
                              }
                          if (!m_unknown || name < *m_unknown)
                              m_unknown = name;
                      });
    }

    Value find(Name name) const
    {
        const Held member = m_held[index(name)];
        if constexpr (kOnTape)
            return member == 0 ? Value() : Value(TapeValue(*m_tape, member));
        else
            return member;
    }
    decltype(auto) required(Name name) const
    {
        const Value value = find(name);
        if (!value)
            FailMissingMember(m_place, Members::kNames[index(name)]);
        return *value;
    }
    // As reading::OptionalArray and reading::RequiredArray.
    Value optionalArray(Name name) const
    {
        const Value value = find(name);
        if (value && !value->is_array())
            FailNotArray(place(name));
        return value;
    }
    decltype(auto) requiredArray(Name name) const
    {
        decltype(auto) value = required(name);
        if (!value.is_array())
            FailNotArray(place(name));
        return value;
    }
    // As reading::Flag.
    bool flag(Name name) const
    {
        const Value value = find(name);
        return value && reading::Boolean(*value, place(name));
    }
    JsonPlace place(Name name) const { return m_place.member(Members::kNames[index(name)]); }

    // Fails at the first member, in name order, that is none of `allowed`.
    void checkOnly(std::initializer_list<Name> allowed) const
    {
        std::optional<std::string_view> unknown = m_unknown;
        for (std::size_t i = 0; i < kCount; ++i)
            if (m_held[i] && !IsAmong(static_cast<Name>(i), allowed) &&
                (!unknown || Members::kNames[i] < *unknown))
                unknown = Members::kNames[i];
        if (unknown)
            FailUnknownMember(m_place, *unknown);
    }
    // Fails at the first member, in name order, that is not one of the names.
    void checkKnown() const
    {
        if (m_unknown)
            FailUnknownMember(m_place, *m_unknown);
    }

private:
    static std::size_t index(Name name) { return static_cast<std::size_t>(name); }
    static bool IsAmong(Name name, std::initializer_list<Name> names)
    {
        for (const Name candidate : names)
            if (candidate == name)
                return true;
        return false;
    }

    template <class Visit>
    static void ForEachMember(const nlohmann::json& node, Visit visit)
    {
        for (auto member = node.begin(); member != node.end(); ++member)
            visit(member.key(), &*member);
    }

    template <class Visit>
    static void ForEachMember(const TapeValue& node, Visit visit)
    {
        for (const TapeValue member : node)
            visit(member.key(), member.index());
    }

    static constexpr std::size_t kCount = Members::kNames.size();
    static constexpr bool kOnTape = std::is_same_v<Node, TapeValue>;
    // A tape's member is held as the position of its entry, 0 for none (an object's entry
    // comes before its members'), which is smaller to keep and to clear than a TapeMember.
    using Held = std::conditional_t<kOnTape, std::uint32_t, const nlohmann::json*>;

    JsonPlace m_place;
    const JsonTape* m_tape = nullptr;
    std::array<Held, kCount> m_held{};
    // The first name in name order that is none of the names.
    std::optional<std::string_view> m_unknown;
};
} // namespace vortell::reading
