/*
 * Stores a single member pointer in place and several in a heap array; m_count tells which of the
 * two is in use.
 */
#include "ChainMembers.h"

#include <algorithm>

ChainMembers::ChainMembers(const std::vector<CMfgObject*>& members)
    : m_count(static_cast<std::uint32_t>(members.size()))
{
    if (m_count == 1)
        m_one = members.front();
    else if (m_count > 1)
    {
        m_many = new CMfgObject*[m_count];
        std::ranges::copy(members, m_many);
    }
}

ChainMembers::~ChainMembers()
{
    if (m_count > 1)
        delete[] m_many;
}
