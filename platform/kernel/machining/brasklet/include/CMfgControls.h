// Settings of a recognition run. A run reads only the partial-hole settings, since the
// body's records already say what each feature is; the others are kept only so that what
// a caller set can be read back.
#pragma once

#include "BraskletApi.h"

// Plain values with no checks: a getter returns the very number that was set, not one reduced to 0
// or 1.
class BRASKLET_API CMfgPocketControls
{
public:
    void SetRecognizeBaseBodyFlag(int flag) { m_recognizeBaseBody = flag; }
    int GetRecognizeBaseBodyFlag() const { return m_recognizeBaseBody; }
    void SetAllowOpenSlotsWithIslands(int flag) { m_allowOpenSlotsWithIslands = flag; }
    int GetAllowOpenSlotsWithIslands() const { return m_allowOpenSlotsWithIslands; }
    void SetAllowGenericProtrusions(int flag) { m_allowGenericProtrusions = flag; }
    int GetAllowGenericProtrusions() const { return m_allowGenericProtrusions; }

private:
    // The only pocket setting that starts switched on.
    int m_recognizeBaseBody = 1;
    int m_allowOpenSlotsWithIslands = 0;
    int m_allowGenericProtrusions = 0;
};

// Which side of the faces is material: the body's own orientation, as the host gives it.
class BRASKLET_API CMfgBodySenseControls
{
};

// The flags are independent here: setting the wrap angle does not switch on partial holes, and
// clearing that flag keeps the angle.
class BRASKLET_API CMfgHoleControls
{
public:
    void SetRecognisePartialHolesFlag(int flag) { m_recognisePartialHoles = flag; }
    int GetRecognisePartialHolesFlag() const { return m_recognisePartialHoles; }
    // Radians.
    void SetPartialHoleMinWrapAngle(double angle) { m_partialHoleMinWrapAngle = angle; }
    double GetPartialHoleMinWrapAngle() const { return m_partialHoleMinWrapAngle; }
    void SetCombineDisconnectedHolesFlag(int flag) { m_combineDisconnectedHoles = flag; }
    int GetCombineDisconnectedHolesFlag() const { return m_combineDisconnectedHoles; }
    void SetCombineMatchingCoaxialHolesFlag(int flag) { m_combineMatchingCoaxialHoles = flag; }
    int GetCombineMatchingCoaxialHolesFlag() const { return m_combineMatchingCoaxialHoles; }
    void SetGenerateFilletInfoFlag(int flag) { m_generateFilletInfo = flag; }
    int GetGenerateFilletInfoFlag() const { return m_generateFilletInfo; }
    void SetCoaxialHolesAcrossLayersFlag(int flag) { m_coaxialHolesAcrossLayers = flag; }
    int GetCoaxialHolesAcrossLayersFlag() const { return m_coaxialHolesAcrossLayers; }
    void SetCombineSpltHolesFlag(int flag) { m_combineSplitHoles = flag; }
    int GetCombineSpltHolesFlag() const { return m_combineSplitHoles; }
    void SetRecogniseSphericalHolesFlag(int flag) { m_recogniseSphericalHoles = flag; }
    int GetRecogniseSphericalHolesFlag() const { return m_recogniseSphericalHoles; }

private:
    int m_recognisePartialHoles = 0;
    // A half turn is about 3.14 here and not 180, unlike the isolated fillet angle of
    // CMfgControls, which is in degrees.
    double m_partialHoleMinWrapAngle = 0.0;
    int m_combineDisconnectedHoles = 0;
    int m_combineMatchingCoaxialHoles = 0;
    int m_generateFilletInfo = 0;
    int m_coaxialHolesAcrossLayers = 0;
    int m_combineSplitHoles = 0;
    // Starts at 1 while the other hole flags start at 0, so a caller who does not want it must
    // clear it.
    int m_recogniseSphericalHoles = 1;
};

// The four groove widths are stored separately. Setting the general one does not fill in the ID,
// OD or face widths, and no setter refuses a negative value.
class BRASKLET_API CMfgTurnFeatureControls
{
public:
    void SetGroupTurnFeaturesInBlocks(int flag) { m_groupInBlocks = flag; }
    int GetGroupTurnFeaturesInBlocks() const { return m_groupInBlocks; }
    // Widths in metres; 0 switches the check off.
    void SetGrooveMaxBaseWidthCheck(double width) { m_grooveMaxBaseWidth = width; }
    double GetGrooveMaxBaseWidthCheck() const { return m_grooveMaxBaseWidth; }
    void SetGrooveMaxBaseWidthIDCheck(double width) { m_grooveMaxBaseWidthID = width; }
    double GetGrooveMaxBaseWidthIDCheck() const { return m_grooveMaxBaseWidthID; }
    void SetGrooveMaxBaseWidthODCheck(double width) { m_grooveMaxBaseWidthOD = width; }
    double GetGrooveMaxBaseWidthODCheck() const { return m_grooveMaxBaseWidthOD; }
    void SetFaceGrooveMaxBaseWidthCheck(double width) { m_faceGrooveMaxBaseWidth = width; }
    double GetFaceGrooveMaxBaseWidthCheck() const { return m_faceGrooveMaxBaseWidth; }

private:
    int m_groupInBlocks = 0;
    // Until a width is set its getter returns -1, which differs both from a real width and from
    // the 0 that switches the check off.
    double m_grooveMaxBaseWidth = -1.0;
    double m_grooveMaxBaseWidthID = -1.0;
    double m_grooveMaxBaseWidthOD = -1.0;
    double m_faceGrooveMaxBaseWidth = -1.0;
};

// Holds its groups of settings by value, so copying this object copies them all. The accessors are
// inline and compiled into the callers, so adding or reordering fields in this class or its groups
// means rebuilding the callers too.
class BRASKLET_API CMfgControls
{
public:
    // Degrees.
    void SetIsolatedFilletAngle(double angle) { m_isolatedFilletAngle = angle; }
    double GetIsolatedFilletAngle() const { return m_isolatedFilletAngle; }
    // Returns a copy, so GetPocketControls().SetAllowGenericProtrusions(1) changes only a
    // temporary. To change one setting, take the copy, alter it and give it back through
    // SetPocketControls. The hole and turn groups work the same way.
    CMfgPocketControls GetPocketControls() const { return m_pocket; }
    void SetPocketControls(const CMfgPocketControls& controls) { m_pocket = controls; }
    // The controls carry nothing, so only the call is kept.
    void SetBodySenseControls(const CMfgBodySenseControls&) { m_hasBodySense = true; }
    // Whether body-sense controls were given.
    bool HasBodySenseControls() const { return m_hasBodySense; }
    // Stored as given, without a check of its range.
    void SetRecognizeFilletsOption(int option) { m_recognizeFillets = option; }
    int GetRecognizeFilletsOption() const { return m_recognizeFillets; }
    CMfgHoleControls GetHoleControls() const { return m_hole; }
    void SetHoleControls(const CMfgHoleControls& controls) { m_hole = controls; }
    CMfgTurnFeatureControls GetTurnControls() const { return m_turn; }
    void SetTurnControls(const CMfgTurnFeatureControls& controls) { m_turn = controls; }
    // Recognition from records is as fast as it gets, so the option changes nothing.
    void SetFastRecognitionOption(int) {}

private:
    double m_isolatedFilletAngle = 0.0;
    CMfgPocketControls m_pocket;
    // Once true it stays true for this object, as no method clears it; only assigning another
    // CMfgControls can.
    bool m_hasBodySense = false;
    int m_recognizeFillets = 0;
    CMfgHoleControls m_hole;
    CMfgTurnFeatureControls m_turn;
};
