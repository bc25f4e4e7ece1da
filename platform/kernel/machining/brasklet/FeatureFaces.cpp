#include "FeatureFaces.h"

#include <utility>

FeatureFaces::FeatureFaces(std::vector<CComPtr<IFace>> faces)
    : FeatureFaces(static_cast<std::uint32_t>(faces.size()))
{
    for (std::uint32_t i = 0; i < m_count; ++i)
        put(i, std::move(faces[i]));
}

FeatureFaces::FeatureFaces(std::uint32_t count) : m_count(count)
{
    if (m_count > 1)
        m_many = new IFace* [m_count] {};
}

void FeatureFaces::put(std::uint32_t index, CComPtr<IFace> face)
{
    (m_count == 1 ? m_one : m_many[index]) = face.Detach();
}

FeatureFaces::FeatureFaces(FeatureFaces&& other) noexcept
    : m_one(std::exchange(other.m_one, nullptr)), m_count(std::exchange(other.m_count, 0))
{
}

FeatureFaces& FeatureFaces::operator=(FeatureFaces&& other) noexcept
{
    if (this != &other)
    {
        release();
        m_one = std::exchange(other.m_one, nullptr);
        m_count = std::exchange(other.m_count, 0);
    }
    return *this;
}

FeatureFaces::~FeatureFaces()
{
    release();
}

void FeatureFaces::release()
{
    for (IFace* face : *this)
    {
        if (face != nullptr)
            face->Release();
    }
    if (m_count > 1)
        delete[] m_many;
    m_one = nullptr;
    m_count = 0;
}
