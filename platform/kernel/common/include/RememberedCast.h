// A dynamic_cast that keeps its last answer. Walking a class tree costs a few hundred
// instructions (type names are compared as text across libraries), and the lists that
// are cast hold objects of a few types, mostly in runs of one.
#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace frkernel
{
template <class Target>
class RememberedCast
{
public:
    // What dynamic_cast<Target*>(object) gives. The answer depends only on the object's
    // dynamic type and on where in the whole object the given base lies, so both are kept
    // with the answer's place in the whole object.
    template <class Source>
    Target* operator()(Source* object)
    {
        static_assert(std::is_polymorphic_v<Source>);
        if (object == nullptr)
            return nullptr;
        using Byte = std::conditional_t<std::is_const_v<Source>, const char, char>;
        Byte* const whole = static_cast<Byte*>(
            dynamic_cast<std::conditional_t<std::is_const_v<Source>, const void, void>*>(object));
        Byte* const given = reinterpret_cast<Byte*>(object);
        const std::type_info* const type = &typeid(*object);
        if (type != m_type || given - whole != m_given)
        {
            Target* const cast = dynamic_cast<Target*>(object);
            m_type = type;
            m_given = given - whole;
            m_found = cast != nullptr;
            m_target = m_found ? reinterpret_cast<const char*>(cast) - whole : 0;
            return cast;
        }
        return m_found ? reinterpret_cast<Target*>(whole + m_target) : nullptr;
    }

private:
    const std::type_info* m_type = nullptr;
    std::ptrdiff_t m_given = 0;
    std::ptrdiff_t m_target = 0;
    bool m_found = false;
};
} // namespace frkernel
