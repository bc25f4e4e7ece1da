/*
 * Finds the regions of a body that turn about a given axis and looks up the turned profile of a
 * face. The process owns the regions it makes, while callers get raw pointers. The profiles are
 * filled in by CMfgViewManager::RunProcess, so GetPathProfile finds them only after a mill-turn
 * run.
 */
#include "CMfgMillTurnProcess.h"

#include "FRKernelError.h"
#include "FRPosition.h"
#include "FRResolution.h"
#include "FRUnitVector.h"
#include "MachiningRecordReader.h"
#include "RecordsPointer.h"

CMfgMillTurnProcess::CMfgMillTurnProcess() = default;

CMfgMillTurnProcess::~CMfgMillTurnProcess() = default;

namespace
{
// Whether the region turns about the axis through `position` along `direction`.
bool TurnsAbout(const RegionRecord& region, const FRUnitVector& direction,
                const FRPosition& position)
{
    // A region without an axis fits every direction and position.
    if (!region.axis)
        return true;
    if (parallel(*region.axis, direction) == 0)
        return false;
    const FRVector offset = position - region.position;
    // Taking away the part along the axis leaves the distance between the two lines. With a z
    // axis, an offset of (0, 0, 5) gives 0 and passes, while (3, 4, 5) gives 5.
    return (offset - *region.axis * dot(offset, *region.axis)).len() < FR_RESABS;
}
} // namespace

int CMfgMillTurnProcess::RecognizeMillTurnRegion(IBody* body, const double direction[3],
                                                 const double position[3],
                                                 CMfgList<CMfgMillTurnRegion*>& regions)
{
    const FRUnitVector axis(FRVector(direction).normalize());
    const FRPosition point(position);
    if (body == nullptr || axis.is_zero())
        return 0;
    std::vector<RegionRecord> records;
    try
    {
        records = MachiningRecordReader(body, MachiningRecordsPointer(nullptr, body)).readRegions();
    }
    catch (const FRKernelError&)
    {
        // All records are read before a region is added, so on this failure the caller's list is
        // unchanged.
        return -1;
    }
    int found = 0;
    for (const RegionRecord& record : records)
    {
        if (!TurnsAbout(record, axis, point))
            continue;
        m_ownedRegions.push_back(std::make_unique<CMfgMillTurnRegion>());
        regions.AddTail(m_ownedRegions.back().get());
        ++found;
    }
    return found;
}

void CMfgMillTurnProcess::SetRegionList(const CMfgList<CMfgMillTurnRegion*>& regions)
{
    m_regionCount = regions.GetCount();
}

bool CMfgMillTurnProcess::GetPathProfile(IFace* face, FRProfileSegment& segment) const
{
    const auto found = m_profiles.find(face);
    if (found == m_profiles.end())
        return false;
    // The caller's segment is written only on success.
    segment = found->second.segment;
    return true;
}
