// The result display of a part: while a finding is highlighted every face of the part is
// made half transparent, and afterwards each face gets back what it showed before: the
// part's appearance, or its own with its own transparency.
#pragma once

#include <VoDisplay.h>
#include <afx.h>
#include <atlbase.h>

#include <utility>
#include <vector>

class QELPartAppearance
{
public:
    // The transparency every face shows while modified.
    static constexpr double kResultTransparency = 0.5;

    // Records each face's transparency and sets it to kResultTransparency; does nothing
    // while already modified.
    void Modify(IModelDoc2* document);
    // Puts back what Modify recorded; does nothing unless modified.
    void Restore(IModelDoc2* document);
    bool IsModified() const { return m_untouched == 0; }

    // The name of the part's active model state; empty without a document. Equal names
    // before and after mean the faces are still the ones recorded.
    static CString ModelStateText(IModelDoc2* document);

private:
    using FaceValues = std::vector<std::pair<CComPtr<IVoFaceAppearance>, double>>;

    // The name ModelStateText reads, as the host hands it out; empty without one.
    static CComBSTR ModelStateName(IModelDoc2* document);
    // The part's bodies; empty when the document is no part or has none.
    static std::vector<CComPtr<IBody>> Bodies(IModelDoc2* document, bool& found);

    CString m_modelState;
    // Faces that showed the part's appearance, with the part's transparency, and faces
    // with their own, with theirs.
    FaceValues m_withoutOwn;
    FaceValues m_withOwn;
    int m_untouched = 1;
    VARIANT_BOOL m_savedDisplaySetting = 0;
};
