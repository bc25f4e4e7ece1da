// The moulding view module's view of a part's bodies: it owns the wall-thickness analysis and
// the ribs it finds. The ribs and the faces the analysis treats apart come from the moulding
// records of the part file (docs/part-file.md); every thickness is measured on the host's
// geometry.
#pragma once

#include "IMViewFeature.h"
#include "IMViewWallThickness.h"

#include <MODENT_LIST.h>

#include <VoPublished.h>
#include <atlbase.h>

#include <memory>
#include <string>
#include <vector>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API IMViewManager
{
public:
    // profile: the name of a saved set of analysis settings; the stand-in keeps none, so it
    // must be empty. bodies: the host bodies (IBody). Throws FRKernelError when the bodies'
    // moulding records cannot be read or a profile is named.
    IMViewManager(const std::string& profile, const MODENT_LIST& bodies, IVortell* host);
    ~IMViewManager();
    IMViewManager(const IMViewManager&) = delete;
    IMViewManager& operator=(const IMViewManager&) = delete;

    // The analysis, made on first use; it belongs to the manager.
    IMViewWallThickness* GetWallThickness();
    // Appends the ribs thinner than the nominal thickness (millimetres) by the analysis: a
    // rib's thickness is the thinnest wall measured on its faces, so none is appended before
    // the analysis has run.
    void GetRibList(double nominal, IMViewFeatureList& ribs) const;

private:
    std::vector<CComPtr<IBody>> m_bodies;
    CComPtr<IVortell> m_host;
    IMViewFaceMarks m_marks;
    std::vector<std::unique_ptr<IMViewRib>> m_ribs;
    std::unique_ptr<IMViewWallThickness> m_analysis;
};
} // namespace FR_KERNEL_FAMILY
