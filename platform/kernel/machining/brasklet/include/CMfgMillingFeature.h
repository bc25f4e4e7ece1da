// A milled feature: pocket, slot, step, boss and their kin (type codes 4, 6, 7, 8, 28).
#pragma once

#include "CMfgFeature.h"
#include "MILSheet.h"

class BRASKLET_API CMfgMillingFeature : public CMfgFeature
{
public:
    // What recognition found beyond the faces and the axis. The objects in the lists stay
    // owned by the view.
    struct Recognition
    {
        int volumeType = 1; // the kernel's MfgFeatureVolumeType code; 2 is material left standing
        int endType = 0;    // the kernel's MfgFeatureEndType code
        double maxDepth = 0.0;
        double draftAngle = 0.0; // radians, any sign
        bool extrude = true;
        bool openSlotWithIsland = false;
        // The profiles where the tool enters (top) and at the floor (bottom).
        FRBODYREF topProfile;
        FRBODYREF bottomProfile;
        FeatureFaces createdShellFaces;
        FeatureFaces virtualShellFaces;
        FeatureFaces createdEndFaces;
        std::vector<CMfgObject*> topFillets;
        std::vector<CMfgObject*> bottomFillets;
        std::vector<CMfgObject*> sideFillets;
        std::vector<CMfgObject*> islands;
        std::vector<CMfgObject*> children;
    };

    CMfgMillingFeature(int type, FeatureFaces faces, const FRVector& axis);
    CMfgMillingFeature(int type, FeatureFaces faces, const FRVector& axis, Recognition recognition);

    int GetVolumeType() const { return m_recognition.volumeType; }
    int GetEndType() const { return m_recognition.endType; }
    double GetMaxDepth() const { return m_recognition.maxDepth; }
    double GetDraftAngle() const { return m_recognition.draftAngle; }
    bool IsExtrude() const { return m_recognition.extrude; }
    bool IsOpenSlotWithIsland() const { return m_recognition.openSlotWithIsland; }
    // Null references when recognition made no profile.
    FRBODYREF GetTopProfileSheet() const { return m_recognition.topProfile; }
    FRBODYREF GetBottomProfileSheet() const { return m_recognition.bottomProfile; }

    // Append the faces to the list, which takes a reference to each.
    void GetCreatedShellFaces(FRFaceList& faces) const;
    void GetVirtualShellFaces(FRFaceList& faces) const;
    void GetCreatedEndFaces(FRFaceList& faces) const;

    // Append the objects in recognition order and give their number.
    int GetTopFillets(CMfgList<CMfgObject*>& fillets) const;
    int GetBottomFillets(CMfgList<CMfgObject*>& fillets) const;
    int GetSideFillets(CMfgList<CMfgObject*>& fillets) const;
    int GetIslands(CMfgList<CMfgObject*>& islands) const;
    bool IsTopFilleted() const { return !m_recognition.topFillets.empty(); }
    bool IsBottomFilleted() const { return !m_recognition.bottomFillets.empty(); }
    int NumChildFeatures() const { return static_cast<int>(m_recognition.children.size()); }

    // Another reading of the same region of the part; null after the last one.
    const CMfgMillingFeature* GetNextInterpretation() const { return m_nextInterpretation; }
    void SetNextInterpretation(const CMfgMillingFeature* next) { m_nextInterpretation = next; }

private:
    Recognition m_recognition;
    const CMfgMillingFeature* m_nextInterpretation = nullptr;
};
