// A short list of pointers as most features hold them: one held in place, more in one heap
// block. One word where a vector takes three and a block. It owns the block, not what the
// pointers point to.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

template <class T>
requires std::is_pointer_v<T>
class OneInPlace
{
public:
    OneInPlace() = default;
    // `count` null places.
    explicit OneInPlace(std::uint32_t count)
    {
        if (count == 1)
            m_word = nullptr;
        else if (count > 1)
            m_word = tagged(Block::make(count));
    }
    explicit OneInPlace(std::span<const T> values)
        : OneInPlace(static_cast<std::uint32_t>(values.size()))
    {
        std::ranges::copy(values, begin());
    }
    OneInPlace(OneInPlace&& other) noexcept : m_word(std::exchange(other.m_word, none())) {}
    OneInPlace& operator=(OneInPlace&& other) noexcept
    {
        std::swap(m_word, other.m_word);
        return *this;
    }
    OneInPlace(const OneInPlace&) = delete;
    OneInPlace& operator=(const OneInPlace&) = delete;
    ~OneInPlace()
    {
        if (Block* many = block())
            Block::destroy(many);
    }

    T* begin()
    {
        Block* many = block();
        return many ? many->values() : &m_word;
    }
    T* end() { return begin() + size(); }
    const T* begin() const { return const_cast<OneInPlace*>(this)->begin(); }
    const T* end() const { return begin() + size(); }
    std::uint32_t size() const
    {
        if (!isTagged())
            return 1;
        const Block* many = block();
        return many ? many->count : 0;
    }
    bool empty() const { return m_word == none(); }
    T front() const { return *begin(); }
    T back() const { return *(end() - 1); }
    T& operator[](std::uint32_t index) { return begin()[index]; }
    std::span<const T> items() const { return {begin(), size()}; }

private:
    // What the pointers point to is aligned to at least 2 bytes, so the lowest bit of the
    // word is free to mark a word that is no element: none (the bit alone) or a block.
    static constexpr std::uintptr_t kTag = 1;
    static_assert(alignof(std::remove_pointer_t<T>) >= 2);

    // The count, then the elements.
    struct Block
    {
        std::uint32_t count;

        static constexpr std::size_t kValuesAt = std::max(sizeof(std::uint32_t), alignof(T));

        static Block* make(std::uint32_t count)
        {
            auto* made = ::new (::operator new(kValuesAt + count * sizeof(T))) Block{count};
            std::uninitialized_value_construct_n(made->values(), count);
            return made;
        }
        static void destroy(Block* block) { ::operator delete(block); }
        T* values() { return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(this) + kValuesAt); }
    };

    static T none() { return std::bit_cast<T>(kTag); }
    static T tagged(Block* block)
    {
        return std::bit_cast<T>(std::bit_cast<std::uintptr_t>(block) | kTag);
    }
    bool isTagged() const { return (std::bit_cast<std::uintptr_t>(m_word) & kTag) != 0; }
    Block* block() const
    {
        const std::uintptr_t word = std::bit_cast<std::uintptr_t>(m_word);
        return (word & kTag) != 0 ? std::bit_cast<Block*>(word & ~kTag) : nullptr;
    }

    // The only element, or a tagged word: none() for no element, else a block.
    T m_word = none();
};
