// The frame walk: the tolerance values of a frame are the texts it shows, in the document's
// length unit, compared with the millimetre limit after conversion.
#include "ToleranceCheck.h"
#include "ToleranceWalks.h"

#include <CUnitConvertor.h>
#include <GeomTolerance.h>
#include <wcrt.h>

#include <atlbase.h>
#include <oleauto.h>

#include <array>
#include <cmath>

namespace
{
constexpr int kLengthKind = 1;
constexpr LONG kMillimetres = 0;

// The five texts of a frame row, freed when the row is done with.
class FrameRowTexts
{
public:
    FrameRowTexts() = default;
    ~FrameRowTexts()
    {
        for (BSTR text : m_texts)
            SysFreeString(text);
    }
    FrameRowTexts(const FrameRowTexts&) = delete;
    FrameRowTexts& operator=(const FrameRowTexts&) = delete;

    HRESULT Read(IVoToleranceFrame* frame, SHORT row)
    {
        return frame->GetRow(row, &m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_texts[4]);
    }
    // Null when the row has no such text.
    BSTR Tolerance(int which) const { return m_texts[static_cast<std::size_t>(which)]; }

private:
    std::array<BSTR, 5> m_texts{};
};

// True when the text's value failed (and was reported); false for a value that passed or
// is near zero.
bool CheckFrameValue(double shown, LONG lengthUnit, IAnnotation* annotation, ToleranceCheck& check)
{
    const double width = CUnitConvertor().ConversionFromOneUnitToAnother(
        std::abs(shown), kLengthKind, lengthUnit, kMillimetres);
    return check.CheckAndReport(width, false,
                                [&] { return std::vector<QELEntityId>{QELEntityId(annotation)}; });
}

bool NearZero(double value)
{
    return value > -GeomTolerance && value < GeomTolerance;
}

// An annotation makes at most one finding: its first failing value, row by row, the
// tolerance before the second tolerance.
void CheckFrame(IAnnotation* annotation, LONG lengthUnit, ToleranceCheck& check)
{
    CComPtr<IUnknown> detail;
    if (FAILED(annotation->GetDetail(&detail)) || !detail)
        return;
    CComQIPtr<IVoToleranceFrame> frame(detail);
    if (!frame)
        return;
    SHORT rows = 0;
    if (FAILED(frame->GetRowCount(&rows)))
        return;
    for (SHORT row = 0; row < rows; ++row)
    {
        FrameRowTexts texts;
        texts.Read(frame, row);
        for (int which = 0; which < 2; ++which)
        {
            const BSTR text = texts.Tolerance(which);
            if (text == nullptr)
                continue;
            const double value = _wtof(text);
            if (NearZero(value))
                continue;
            if (CheckFrameValue(value, lengthUnit, annotation, check))
                return;
        }
    }
}
} // namespace

void WalkFrames(IVoMarkup* markup, LONG lengthUnit, ToleranceCheck& check)
{
    LONG count = 0;
    if (FAILED(markup->GetAnnotationCount(&count)) || count < 1)
        return;
    std::vector<IAnnotation*> raw(static_cast<std::size_t>(count), nullptr);
    if (FAILED(markup->GetAnnotations(count, raw.data())))
        return;
    std::vector<CComPtr<IAnnotation>> annotations(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        annotations[i].Attach(raw[i]);
    for (const CComPtr<IAnnotation>& annotation : annotations)
    {
        LONG kind = 0;
        if (annotation && SUCCEEDED(annotation->GetAnnotationKind(&kind)) &&
            kind == voAnnotationToleranceFrame)
            CheckFrame(annotation, lengthUnit, check);
    }
}
