#include "MODENT_LIST.h"

namespace
{
void AddReference(IUnknown* entity)
{
    if (entity != nullptr)
        entity->AddRef();
}

void ReleaseReference(IUnknown* entity)
{
    if (entity != nullptr)
        entity->Release();
}
} // namespace

MODENT_LIST::MODENT_LIST() = default;

MODENT_LIST::~MODENT_LIST()
{
    clear();
}

MODENT_LIST::MODENT_LIST(const MODENT_LIST& other) : m_entities(other.m_entities)
{
    for (IUnknown* entity : m_entities)
        AddReference(entity);
}

MODENT_LIST& MODENT_LIST::operator=(const MODENT_LIST& other)
{
    if (this != &other)
    {
        for (IUnknown* entity : other.m_entities)
            AddReference(entity);
        clear();
        m_entities = other.m_entities;
    }
    return *this;
}

void MODENT_LIST::add(IUnknown* entity)
{
    AddReference(entity);
    m_entities.push_back(entity);
}

int MODENT_LIST::count() const
{
    return static_cast<int>(m_entities.size());
}

IUnknown* MODENT_LIST::operator[](int index) const
{
    return m_entities[index];
}

void MODENT_LIST::remove(int index)
{
    ReleaseReference(m_entities[index]);
    m_entities.erase(m_entities.begin() + index);
}

void MODENT_LIST::clear()
{
    for (IUnknown* entity : m_entities)
        ReleaseReference(entity);
    m_entities.clear();
}
