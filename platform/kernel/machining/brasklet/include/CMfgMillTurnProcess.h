// The mill-turn process: recognises turned features (and the holes and milled features
// around them) within the mill-turn regions about a turning axis.
#pragma once

#include "CMfgList.h"
#include "CMfgProcess.h"
#include "FRProfileSegment.h"

#include <VoPublished.h>
#include <atlbase.h>

#include <map>
#include <memory>
#include <vector>

// A region of the body that turns about the process's axis. A run needs only to know
// that there are some, so a region carries nothing more.
class BRASKLET_API CMfgMillTurnRegion
{
};

class BRASKLET_API CMfgMillTurnProcess : public CMfgProcess
{
public:
    CMfgMillTurnProcess();
    ~CMfgMillTurnProcess() override;

    // Appends the body's mill-turn regions about the axis through `position` along
    // `direction` (either sense) and returns how many it appended; -1 when the body's
    // records cannot be read (FRGetLastError tells why). The regions live as long as
    // the process.
    int RecognizeMillTurnRegion(IBody* body, const double direction[3], const double position[3],
                                CMfgList<CMfgMillTurnRegion*>& regions);
    // The regions the next run recognises in; without any a run finds nothing.
    void SetRegionList(const CMfgList<CMfgMillTurnRegion*>& regions);
    int GetRegionCount() const { return m_regionCount; }
    // The profile segment that the body's records give for the face, as read by the last
    // run of this process; false, leaving the segment as it was, for a face without one.
    bool GetPathProfile(IFace* face, FRProfileSegment& segment) const;

private:
    friend class CMfgViewManager;

    struct FaceProfile
    {
        CComPtr<IFace> face; // keeps the key alive
        FRProfileSegment segment;
    };

    std::vector<std::unique_ptr<CMfgMillTurnRegion>> m_ownedRegions;
    int m_regionCount = 0;
    std::map<IFace*, FaceProfile> m_profiles;
};
