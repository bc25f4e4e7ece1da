/*
 * Lists a loop's coedges in the host's order, appending to the caller's list.
 */
#include "MOD_LOOP.h"

#include "HostEntities.h"

inline namespace FR_KERNEL_FAMILY
{
MOD_LOOP::MOD_LOOP(ILoop* loop) : m_loop(loop) {}

void MOD_LOOP::all_coedges(MODENT_LIST& coedges) const
{
    AppendEntities<ICoedge>(m_loop.p, &ILoop::GetCoedgeCount, &ILoop::GetCoedge, coedges);
}
} // namespace FR_KERNEL_FAMILY
