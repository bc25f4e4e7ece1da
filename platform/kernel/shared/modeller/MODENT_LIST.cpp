/*
 * Keeps host entities in the order they were added, duplicates included. Indexing is unchecked:
 * stay from 0 to below count().
 */
#include "MODENT_LIST.h"

inline namespace FR_KERNEL_FAMILY
{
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
    return m_entities[static_cast<std::size_t>(index)];
}

void MODENT_LIST::clear()
{
    m_entities.clear();
}
} // namespace FR_KERNEL_FAMILY
