// The answers a table of handles gave last, direct-mapped by handle value, kept in front
// of it: drawing asks for the same contexts, objects and surfaces again and again. An
// answer stays good while its entry is in the table (a node-based table keeps its nodes
// in place), so the handle is forgotten here before its entry is erased.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gdi
{
template <class Value, std::size_t Size>
class RecentAnswers
{
public:
    // The answer kept for `key`, else what `lookup(key)` finds, kept when not null.
    template <class Lookup>
    Value* find(std::uintptr_t key, Lookup lookup)
    {
        Answer& answer = m_answers[key % Size];
        if (answer.value == nullptr || answer.key != key)
        {
            Value* const found = lookup(key);
            if (found == nullptr)
                return nullptr;
            answer = Answer{key, found};
        }
        return answer.value;
    }

    void forget(std::uintptr_t key)
    {
        Answer& answer = m_answers[key % Size];
        if (answer.key == key)
            answer = Answer{};
    }

private:
    struct Answer
    {
        std::uintptr_t key = 0;
        Value* value = nullptr;
    };

    std::array<Answer, Size> m_answers{};
};
} // namespace gdi
