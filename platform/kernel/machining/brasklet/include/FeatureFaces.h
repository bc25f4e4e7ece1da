// The faces a feature keeps, each with a reference. Most features have one face, which is
// held in place.
#pragma once

#include "BraskletApi.h"
#include "OneInPlace.h"

#include <VoPublished.h>
#include <atlbase.h>

#include <cstdint>
#include <utility>
#include <vector>

class BRASKLET_API FeatureFaces
{
public:
    FeatureFaces() = default;
    FeatureFaces(std::vector<CComPtr<IFace>> faces);
    // `count` empty places, each to be given its face with put; a place left empty stays null.
    explicit FeatureFaces(std::uint32_t count) : m_faces(count) {}
    FeatureFaces(FeatureFaces&& other) noexcept = default;
    // Inline, as are the checks below, for the many lists that are empty when given or end
    // empty or moved from, so that they cost no call.
    FeatureFaces& operator=(FeatureFaces&& other) noexcept
    {
        if (this != &other)
        {
            if (size() != 0)
                release();
            m_faces = std::move(other.m_faces);
        }
        return *this;
    }
    FeatureFaces(const FeatureFaces&) = delete;
    FeatureFaces& operator=(const FeatureFaces&) = delete;
    ~FeatureFaces()
    {
        if (size() != 0)
            release();
    }

    IFace* const* begin() const { return m_faces.begin(); }
    IFace* const* end() const { return m_faces.end(); }
    std::uint32_t size() const { return m_faces.size(); }

    // Takes the face's reference into the place `index`, which must be empty.
    void put(std::uint32_t index, CComPtr<IFace> face);

private:
    void release();

    OneInPlace<IFace*> m_faces;
};
