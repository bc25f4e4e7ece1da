/*
 * Gives the faces of a part the transparency of the result display and later takes it back. Modify
 * sorts the faces into those without and those with an appearance of their own, because Restore
 * removes the appearance from the first and resets the transparency of the second. m_untouched is
 * 1 before Modify and 0 until Restore, so a second Modify cannot record changed values as the
 * originals. The name of the active model state is kept to tell whether the recorded faces still
 * apply.
 */
#include "QELPartAppearance.h"

#include <array>
#include <string_view>

namespace
{
using Values = std::array<double, 9>;
// Index of the transparency within the nine appearance values. The other eight are written back as
// they were read.
constexpr std::size_t kTransparency = 7;

// Every face of a body, first to last; the walk ends at the first that does not come.
// Faces that do not answer for their appearance are left out.
std::vector<CComPtr<IVoFaceAppearance>> FacesOf(IBody* body)
{
    std::vector<CComPtr<IVoFaceAppearance>> faces;
    for (LONG i = 0;; ++i)
    {
        CComPtr<IFace> face;
        if (FAILED(body->GetFace(i, &face)) || !face)
            break;
        if (CComQIPtr<IVoFaceAppearance> appearance = face.p)
            faces.push_back(appearance);
    }
    return faces;
}
} // namespace

// found tells a part whose body list is empty (true) from a document that is no part or gave no
// array (false). Elements that are not bodies are left out.
std::vector<CComPtr<IBody>> QELPartAppearance::Bodies(IModelDoc2* document, bool& found)
{
    std::vector<CComPtr<IBody>> bodies;
    found = false;
    CComQIPtr<IVoPartDoc> part(document);
    if (!part)
        return bodies;
    CComVariant answer;
    if (FAILED(part->GetBodies(0, VARIANT_TRUE, &answer)) || (answer.vt & VT_ARRAY) == 0 ||
        answer.parray == nullptr)
        return bodies;
    found = true;
    LONG lower = 0;
    // Starting from 0 and -1, the loop runs zero times if the bounds cannot be read.
    LONG upper = -1;
    SafeArrayGetLBound(answer.parray, 1, &lower);
    SafeArrayGetUBound(answer.parray, 1, &upper);
    for (LONG i = lower; i <= upper; ++i)
    {
        // SafeArrayGetElement adds a reference to the interface it copies out; element releases it
        // at the end of the pass.
        CComPtr<IUnknown> element;
        if (SUCCEEDED(SafeArrayGetElement(answer.parray, &i, &element)) && element)
            if (CComQIPtr<IBody> body = element.p)
                bodies.push_back(body);
    }
    return bodies;
}

void QELPartAppearance::Modify(IModelDoc2* document)
{
    if (m_untouched != 1 || document == nullptr)
        return;
    CComQIPtr<IVoDocumentDisplay> display(document);
    CComPtr<IVoDisplaySettings> settings;
    if (display)
        display->GetDisplaySettings(&settings);
    if (settings)
    {
        VARIANT_BOOL on = VARIANT_FALSE;
        if (SUCCEEDED(settings->GetCullBehindTransparent(&on)) && on != VARIANT_FALSE)
        {
            // Saved only when the setting was on, so a nonzero value later tells Restore that
            // there is something to turn back on.
            m_savedDisplaySetting = on;
            settings->SetCullBehindTransparent(VARIANT_FALSE);
        }
    }
    // Cleared before the part test, so that Restore also puts the display setting back for a
    // document that is not a part.
    m_untouched = 0;
    if (!CComQIPtr<IVoPartDoc>(document))
        return;
    Values part{};
    if (display)
        display->GetAppearance(part.data());
    bool found = false;
    const std::vector<CComPtr<IBody>> bodies = Bodies(document, found);
    if (!found)
        return;
    for (const CComPtr<IBody>& body : bodies)
        for (const CComPtr<IVoFaceAppearance>& face : FacesOf(body))
        {
            Values own{};
            // Only S_OK counts as an appearance of the face's own. For any other answer, other
            // success codes included, the part's values are used with the result transparency.
            if (face->GetAppearance(own.data()) != S_OK)
            {
                m_withoutOwn.emplace_back(face, part[kTransparency]);
                Values shown = part;
                shown[kTransparency] = kResultTransparency;
                face->SetAppearance(shown.data());
            }
            else
            {
                m_withOwn.emplace_back(face, own[kTransparency]);
                own[kTransparency] = kResultTransparency;
                face->SetAppearance(own.data());
            }
        }
    m_modelState = ModelStateText(document);
}

void QELPartAppearance::Restore(IModelDoc2* document)
{
    if (m_untouched != 0 || document == nullptr)
        return;
    m_untouched = 1;
    // Taking appearances off faces leaves the active model state as it is: it is read once,
    // not once per face.
    const CComBSTR state = m_withoutOwn.empty() ? CComBSTR() : ModelStateName(document);
    // A null name is compared as an empty one, so a document without model states matches its own
    // empty record.
    const bool sameState = std::wstring_view(state.m_str != nullptr ? state.m_str : L"") ==
                           std::wstring_view(m_modelState.GetString());
    for (const auto& [face, value] : m_withoutOwn)
    {
        if (!face)
            continue;
        Values own{};
        // If the state was "A" at Modify and is "B" now, the first face that is not null skips
        // this branch and goes to the sweep over the whole part, which ends the loop.
        if (sameState && face->GetAppearance(own.data()) == S_OK)
        {
            face->RemoveAppearance();
            continue;
        }
        // The part's faces may not be the ones recorded: every face shows the part's
        // appearance again.
        bool found = false;
        const std::vector<CComPtr<IBody>> bodies = Bodies(document, found);
        if (!found)
        {
            m_withoutOwn.clear();
            m_withOwn.clear();
            return;
        }
        for (const CComPtr<IBody>& body : bodies)
            for (const CComPtr<IVoFaceAppearance>& any : FacesOf(body))
                any->RemoveAppearance();
        break;
    }
    for (const auto& [face, value] : m_withOwn)
    {
        if (!face)
            continue;
        // The values are read again and only the transparency is put back, so a colour changed in
        // the meantime is kept.
        Values own{};
        face->GetAppearance(own.data());
        own[kTransparency] = value;
        face->SetAppearance(own.data());
    }
    m_withoutOwn.clear();
    m_withOwn.clear();
    if (m_savedDisplaySetting != 0)
    {
        CComQIPtr<IVoDocumentDisplay> display(document);
        CComPtr<IVoDisplaySettings> settings;
        if (display)
            display->GetDisplaySettings(&settings);
        // Starts as true, so a failed read changes nothing. The setting is turned on again only if
        // it is still off.
        VARIANT_BOOL on = VARIANT_TRUE;
        if (settings && SUCCEEDED(settings->GetCullBehindTransparent(&on)) && on == VARIANT_FALSE)
            settings->SetCullBehindTransparent(m_savedDisplaySetting);
        m_savedDisplaySetting = 0;
    }
}

CString QELPartAppearance::ModelStateText(IModelDoc2* document)
{
    const CComBSTR name = ModelStateName(document);
    return CString(name.m_str != nullptr ? name.m_str : L"");
}

// Any step that yields nothing leaves the name empty; callers must allow for a null m_str.
CComBSTR QELPartAppearance::ModelStateName(IModelDoc2* document)
{
    CComBSTR name;
    if (document == nullptr)
        return name;
    CComQIPtr<IVoDocumentDisplay> display(document);
    CComPtr<IVoModelStates> states;
    if (display)
        display->GetModelStates(&states);
    if (!states)
        return name;
    CComPtr<IVoModelState> state;
    states->GetActiveState(&state);
    if (state)
        state->GetName(&name);
    return name;
}
