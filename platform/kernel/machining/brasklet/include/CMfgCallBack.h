// A notification of a recognition run to the function registered with the view manager.
// A run passes three stages, each reporting from 0 to 100 percent.
#pragma once

#include "BraskletApi.h"

class BRASKLET_API CMfgCallBack
{
public:
    // A notification that a stage (1 to 3) begins, without progress information.
    explicit CMfgCallBack(int stage);
    // Progress within a stage, in percent (0 to 100, not necessarily whole).
    CMfgCallBack(int stage, double percentage);

    int GetStage() const { return m_stage; }
    bool HasProgressInfo() const { return m_hasProgress; }
    // 0 without progress information.
    double GetProgressPercentage() const { return m_percentage; }

private:
    int m_stage;
    bool m_hasProgress;
    double m_percentage;
};

// Returns 0 to stop the run, anything else to go on.
using MfgNotificationFn = unsigned char (*)(CMfgCallBack notification);
