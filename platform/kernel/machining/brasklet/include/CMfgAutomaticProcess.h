// The automatic milling process: recognises the body's milled features and holes. Each
// flag starts at 0, which leaves those features out of the run.
#pragma once

#include "CMfgProcess.h"

class BRASKLET_API CMfgAutomaticProcess : public CMfgProcess
{
public:
    // Milled features (pockets, slots, faces).
    void SetMillingFeatFlag(int flag) { m_millingFeatures = flag; }
    int GetMillingFeatFlag() const { return m_millingFeatures; }
    // Holes of every kind.
    void SetHoleFlag(int flag) { m_holes = flag; }
    int GetHoleFlag() const { return m_holes; }
    // Counterbore, counterdrill and countersunk holes, which also need the hole flag.
    void SetCompHoleFlag(int flag) { m_compoundHoles = flag; }
    int GetCompHoleFlag() const { return m_compoundHoles; }
    // Records do not tell filleted pockets from others, so the flag changes nothing.
    void SetFilletedPocketFlag(int) {}

private:
    int m_millingFeatures = 0;
    int m_holes = 0;
    int m_compoundHoles = 0;
};
