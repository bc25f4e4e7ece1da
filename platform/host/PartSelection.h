// The current selection of an open part: the selected faces, edges and annotations in the
// order they
// were selected, each with its mark, and the filter of what the next selections may pick.
#pragma once

#include <windows.h>

#include <vector>

namespace vortell
{
struct SelectedEntity
{
    int body = 0;
    LONG kind = 0; // voEntityFace, voEntityEdge or voEntityAnnotation (body 0)
    int index = 0;
    LONG mark = 0;
};

class PartSelection
{
public:
    // Starts a selection that keeps the current one (append) or drops it, with a filter.
    void begin(bool append, LONG filter);
    // False, changing nothing, when the filter does not let the entity be picked. An entity
    // selected again keeps its place and takes the new mark.
    bool select(const SelectedEntity& entity, bool append);
    // Empties the selection and lifts its filter.
    void clear();

    const std::vector<SelectedEntity>& entries() const { return m_entries; }

private:
    std::vector<SelectedEntity> m_entries;
    LONG m_filter = 0;
};
} // namespace vortell
