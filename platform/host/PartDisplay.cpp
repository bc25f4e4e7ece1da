#include "PartDisplay.h"

#include <VoPublished.h>

#include <cwchar>

namespace vortell
{
const PartDisplay::Appearance* PartDisplay::faceAppearance(int body, int face) const
{
    const auto found = m_faceAppearances.find({body, face});
    return found != m_faceAppearances.end() ? &found->second : nullptr;
}

void PartDisplay::setFaceAppearance(int body, int face, const Appearance& values)
{
    m_faceAppearances[{body, face}] = values;
}

bool PartDisplay::removeFaceAppearance(int body, int face)
{
    return m_faceAppearances.erase({body, face}) != 0;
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
        std::swprintf(number, 32, L"%g", value);
        if (!text.empty())
            text += L' ';
        text += number;
    }
    return text;
}
} // namespace vortell
