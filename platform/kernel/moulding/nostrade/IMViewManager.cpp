/*
 * Reads the ribs and face marks of each body on construction, makes the analysis on demand and
 * picks out thin ribs from its results. The caller must run the analysis between GetWallThickness
 * and GetRibList.
 */
#include "IMViewManager.h"

#include "MouldingRecordReader.h"

#include <FRKernelError.h>
#include <FRResolution.h>

inline namespace FR_KERNEL_FAMILY
{
IMViewManager::IMViewManager(const std::string& profile, const MODENT_LIST& bodies, IVortell* host)
    : m_host(host)
{
    if (!profile.empty())
        FRThrowKernelError("no analysis profile \"" + profile + "\": the view module keeps none");
    for (int i = 0; i < bodies.count(); ++i)
    {
        // Entries that do not offer IBody are skipped without an error.
        CComQIPtr<IBody> body(bodies[i]);
        if (!body)
            continue;
        ReadMouldingRecords(body, m_ribs, m_marks);
        m_bodies.push_back(body);
    }
}

IMViewManager::~IMViewManager() = default;

IMViewWallThickness* IMViewManager::GetWallThickness()
{
    if (!m_analysis)
        m_analysis = std::make_unique<IMViewWallThickness>(m_bodies, m_host, m_marks);
    return m_analysis.get();
}

void IMViewManager::GetRibList(double nominal, IMViewFeatureList& ribs) const
{
    if (!m_analysis || !m_analysis->IsRun())
        return;
    // Ribs without a measured face are left out. The pointers added stay owned by this manager.
    for (const auto& rib : m_ribs)
    {
        double thickness = 0.0;
        if (m_analysis->GetThinnestWall(rib->faces(), thickness) &&
            thickness < nominal - FR_KERN_RESABS)
            ribs.Add(rib.get());
    }
}
} // namespace FR_KERNEL_FAMILY
