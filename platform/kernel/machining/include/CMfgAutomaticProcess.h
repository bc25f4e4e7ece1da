// The automatic milling process: recognises the body's milled features and holes.
#pragma once

#include "CMfgProcess.h"

// Carries four integer flags for a milling run and hands each back exactly as it was set, with no
// check of its range. All start at 0, so a caller sets them before passing the process to
// RunProcess.
class BRASKLET_API CMfgAutomaticProcess : public CMfgProcess
{
public:
    void SetMillingFeatFlag(int flag) { m_millingFeatures = flag; }
    int GetMillingFeatFlag() const { return m_millingFeatures; }
    void SetHoleFlag(int flag) { m_holes = flag; }
    int GetHoleFlag() const { return m_holes; }
    void SetCompHoleFlag(int flag) { m_compoundHoles = flag; }
    int GetCompHoleFlag() const { return m_compoundHoles; }
    void SetFilletedPocketFlag(int flag) { m_filletedPockets = flag; }
    int GetFilletedPocketFlag() const { return m_filletedPockets; }

private:
    int m_millingFeatures = 0;
    int m_holes = 0;
    int m_compoundHoles = 0;
    int m_filletedPockets = 0;
};
