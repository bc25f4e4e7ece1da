/*
 * Keeps picked entities in the order they were first picked; begin sets the filter that later
 * select calls are tested against.
 */
#include "PartSelection.h"

#include <VoPublished.h>

#include <algorithm>

namespace vortell
{
void PartSelection::begin(bool append, LONG filter)
{
    if (!append)
        m_entries.clear();
    m_filter = filter;
}

bool PartSelection::select(const SelectedEntity& entity, bool append)
{
    // Tested before the clear, so a refused pick leaves the list intact even when append is false.
    // Filters other than voSelectFaces let every kind through here.
    if (m_filter == voSelectFaces && entity.kind != voEntityFace)
        return false;
    if (!append)
        m_entries.clear();
    const auto found = std::ranges::find_if(m_entries,
                                            [&](const SelectedEntity& entry) {
                                                // The mark is not compared: the same edge picked
                                                // with mark 1 and then 2 stays one entry, with mark
                                                // 2.
                                                return entry.body == entity.body &&
                                                       entry.kind == entity.kind &&
                                                       entry.index == entity.index;
                                            });
    if (found != m_entries.end())
        found->mark = entity.mark;
    else
        m_entries.push_back(entity);
    return true;
}

void PartSelection::clear()
{
    m_entries.clear();
    m_filter = voSelectAnything;
}
} // namespace vortell
