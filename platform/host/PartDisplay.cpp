/*
 * Keeps the appearances of single faces in a table by body and face index that grows when a face
 * is set, and makes the text that recorded calls are written with.
 */
#include "PartDisplay.h"

#include <VoPublished.h>

#include <cwchar>

namespace vortell
{
const PartDisplay::Appearance* PartDisplay::faceAppearance(int body, int face) const
{
    // A negative index becomes a huge unsigned value, so the size checks below turn it down like
    // an index past the end.
    const auto b = static_cast<std::size_t>(body);
    const auto f = static_cast<std::size_t>(face);
    if (b >= m_faceAppearances.size() || f >= m_faceAppearances[b].size() ||
        !m_faceAppearances[b][f])
        return nullptr;
    return &*m_faceAppearances[b][f];
}

void PartDisplay::setFaceAppearance(int body, int face, const Appearance& values)
{
    const auto b = static_cast<std::size_t>(body);
    const auto f = static_cast<std::size_t>(face);
    if (b >= m_faceAppearances.size())
        m_faceAppearances.resize(b + 1);
    // Growing the row can move its values, which leaves a pointer got earlier from faceAppearance
    // for this body dangling.
    if (f >= m_faceAppearances[b].size())
        m_faceAppearances[b].resize(f + 1);
    m_faceAppearances[b][f] = values;
}

bool PartDisplay::removeFaceAppearance(int body, int face)
{
    if (faceAppearance(body, face) == nullptr)
        return false;
    m_faceAppearances[static_cast<std::size_t>(body)][static_cast<std::size_t>(face)].reset();
    return true;
}

std::wstring EntityText(LONG kind, LONG id)
{
    const wchar_t* name = kind == voEntityFace   ? L"face"
                          : kind == voEntityEdge ? L"edge"
                                                 : L"annotation";
    return std::wstring(name) + L" " + std::to_wstring(id);
}

std::wstring AppearanceText(const PartDisplay::Appearance& values)
{
    std::wstring text;
    for (const double value : values)
    {
        wchar_t number[32];
        // %g keeps six significant digits and drops trailing zeros: 0.79 gives "0.79" and 0.0
        // gives "0".
        std::swprintf(number, 32, L"%g", value);
        if (!text.empty())
            text += L' ';
        text += number;
    }
    return text;
}
} // namespace vortell
