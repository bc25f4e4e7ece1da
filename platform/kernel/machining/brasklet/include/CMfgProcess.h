// A recognition process: what a view manager's run recognises, with which controls.
#pragma once

#include "BraskletApi.h"
#include "CMfgControls.h"

class BRASKLET_API CMfgProcess
{
public:
    CMfgProcess();
    virtual ~CMfgProcess();
    CMfgProcess(const CMfgProcess&) = delete;
    CMfgProcess& operator=(const CMfgProcess&) = delete;

    void SetControls(const CMfgControls& controls) { m_controls = controls; }
    const CMfgControls& GetControls() const { return m_controls; }

private:
    CMfgControls m_controls;
};
