// How an open part is shown: the appearance of the part and the faces that have their
// own, the display setting, the active model state, and the record of every call that
// changes or reads how the part or its selection is shown, in the order made.
#pragma once

#include "PartSelection.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vortell
{
class PartDisplay
{
public:
    using Appearance = std::array<double, 9>;

    const Appearance& partAppearance() const { return m_partAppearance; }
    // The face's own appearance, or null when it shows the part's.
    const Appearance* faceAppearance(int body, int face) const;
    void setFaceAppearance(int body, int face, const Appearance& values);
    // False when the face had none of its own.
    bool removeFaceAppearance(int body, int face);

    bool cullBehindTransparent() const { return m_cull; }
    void setCullBehindTransparent(bool cull) { m_cull = cull; }

    const std::wstring& modelState() const { return m_modelState; }
    void setModelState(std::wstring name) { m_modelState = std::move(name); }

    // Taken as a view: a call's fixed name makes no string while calls are not kept.
    void record(std::wstring_view call)
    {
        if (m_keepCalls)
            m_calls.emplace_back(call);
    }
    // A call's text is worth making only while calls are kept; a check shows thousands.
    bool keepsCalls() const { return m_keepCalls; }
    const std::vector<std::wstring>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // Off: calls are no longer recorded and the record is given back.
    void keepCalls(bool keep)
    {
        m_keepCalls = keep;
        if (!keep)
            std::vector<std::wstring>().swap(m_calls);
    }

private:
    Appearance m_partAppearance{0.79, 0.82, 0.86, 0.4, 0.8, 0.3, 0.25, 0.0, 0.0};
    // By body and face index; a result display gives every face one, and a restore takes
    // them all back one at a time.
    std::vector<std::vector<std::optional<Appearance>>> m_faceAppearances;
    bool m_cull = true;
    std::wstring m_modelState = L"Default";
    std::vector<std::wstring> m_calls;
    bool m_keepCalls = true;
};

// "face 12", "edge 7", "annotation 3": the kind and id of an entity, as calls are recorded.
std::wstring EntityText(LONG kind, LONG id);
// "0.5 0.25 ...": appearance values as calls are recorded.
std::wstring AppearanceText(const PartDisplay::Appearance& values);
} // namespace vortell
