// The members of a chain, in chain order; they stay owned by the view. Most chains have one
// member, which is held in place; more take one heap block. 16 bytes where a vector takes 24
// and a block.
#pragma once

#include "BraskletApi.h"

#include <cstdint>
#include <vector>

class CMfgObject;

class BRASKLET_API ChainMembers
{
public:
    explicit ChainMembers(const std::vector<CMfgObject*>& members);
    ChainMembers(const ChainMembers&) = delete;
    ChainMembers& operator=(const ChainMembers&) = delete;
    ~ChainMembers();

    CMfgObject* const* begin() const { return m_count == 1 ? &m_one : m_many; }
    CMfgObject* const* end() const { return begin() + m_count; }
    bool empty() const { return m_count == 0; }
    CMfgObject* front() const { return *begin(); }
    CMfgObject* back() const { return *(end() - 1); }

private:
    union
    {
        CMfgObject* m_one = nullptr; // the only member
        CMfgObject** m_many;         // a block of m_count members
    };
    std::uint32_t m_count = 0;
};
