/*
 * Keeps an ordered list of host entities; indices are used unchecked, and remove moves every later
 * entity down by one.
 */
#include "MODENT_LIST.h"

void MODENT_LIST::add(IUnknown* entity)
{
    m_entities.emplace_back(entity);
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
    m_entities.erase(m_entities.begin() + index);
}

void MODENT_LIST::clear()
{
    m_entities.clear();
}
