// The faces a feature keeps, each with a reference. Most features have one face, which is
// held in place; more take one heap block. 16 bytes where a vector takes 24 and a block.
#pragma once

#include "BraskletApi.h"

#include <VoPublished.h>
#include <atlbase.h>

#include <cstdint>
#include <vector>

class BRASKLET_API FeatureFaces
{
public:
    FeatureFaces() = default;
    FeatureFaces(std::vector<CComPtr<IFace>> faces);
    // `count` empty places, each to be given its face with put; a place left empty stays null.
    explicit FeatureFaces(std::uint32_t count);
    FeatureFaces(FeatureFaces&& other) noexcept;
    FeatureFaces& operator=(FeatureFaces&& other) noexcept;
    FeatureFaces(const FeatureFaces&) = delete;
    FeatureFaces& operator=(const FeatureFaces&) = delete;
    ~FeatureFaces();

    IFace* const* begin() const { return m_count == 1 ? &m_one : m_many; }
    IFace* const* end() const { return begin() + m_count; }
    std::uint32_t size() const { return m_count; }

    // Takes the face's reference into the place `index`, which must be empty.
    void put(std::uint32_t index, CComPtr<IFace> face);

private:
    void release();

    union
    {
        IFace* m_one = nullptr; // the only face
        IFace** m_many;         // a block of m_count faces
    };
    std::uint32_t m_count = 0;
};
