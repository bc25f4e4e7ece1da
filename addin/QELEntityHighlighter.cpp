/*
 * Keeps at most one finding highlighted in the active model. Choosing and unchoosing both end in
 * SelectResultEntities, which either selects the finding's entities or clears the selection and
 * restores the model view. m_highlighted is a bare pointer that stays valid through
 * m_highlightedSet, so the two must change together. While the active document is busy, its
 * selection and view are left alone.
 */
#include "QELEntityHighlighter.h"

#include "QELEngine.h"
#include "QELResultClient.h"

#include <QELResult.h>
#include <QELResultSet.h>

namespace
{
CComPtr<IModelDoc2> ActiveModelDocument(IVortell* host)
{
    CComPtr<IModelDoc2> document;
    if (host != nullptr)
        host->GetActiveDocument(&document);
    return document;
}
} // namespace

QELEntityHighlighter::QELEntityHighlighter(IVortell* host, QELEngine* engine,
                                           QELResultClient* client)
    : m_resultClient(client), m_host(host), m_engine(engine)
{
}

// Goes straight to SelectResultEntities, so the description box is not touched. The engine is held
// by a bare pointer and must outlive this object.
QELEntityHighlighter::~QELEntityHighlighter()
{
    if (m_highlighted != nullptr)
        SelectResultEntities(m_highlightedSet, m_highlighted, false, false);
}

void QELEntityHighlighter::HighlightResult(const std::shared_ptr<QELResultSet>& set,
                                           QELResult* finding, bool zoom)
{
    if (m_resultClient == nullptr || finding == nullptr || !set)
        return;
    // Annotations are added to the selection, so the previous finding's go first.
    if (m_highlighted != nullptr && finding->getNumEntities() > 0 &&
        finding->getEntity(0).GetEntityType() == QELEntityId::EntityAnnotation &&
        finding->getEntity(0).getEntity() != nullptr && !m_engine->IsActiveDocumentBusy())
    {
        if (const CComPtr<IModelDoc2> document = ActiveModelDocument(m_host))
            document->ClearSelection();
    }
    SelectResultEntities(set, finding, true, zoom);
    if (!zoom)
        SetDescription(finding->getMessage());
    m_highlighted = finding;
    m_highlightedSet = set;
}

// The set passed in is only tested for null: what is taken back is the finding remembered from
// HighlightResult, with the set held for it.
void QELEntityHighlighter::UnhighlightResult(const QELResultSet* set)
{
    if (m_resultClient == nullptr || set == nullptr)
        return;
    if (m_highlighted != nullptr)
    {
        // Held: forgetting the set may let go of the finding.
        const std::shared_ptr<QELResultSet> held = std::move(m_highlightedSet);
        QELResult* const finding = m_highlighted;
        m_highlighted = nullptr;
        SelectResultEntities(held, finding, false, false);
    }
    SetDescription(L"");
}

void QELEntityHighlighter::RefreshTooltip(LONGLONG item, bool findingTooltips)
{
    if (m_engine == nullptr)
        return;
    // The old tooltip goes first, so that an item without a note does not leave the previous one
    // standing.
    m_engine->RemoveResultTooltip();
    m_engine->ShowResultTooltip(item, findingTooltips ? TRUE : FALSE);
}

void QELEntityHighlighter::SelectResultEntities(const std::shared_ptr<QELResultSet>& set,
                                                QELResult* finding, bool select, bool zoom)
{
    // Set before the calls below, so that a redraw they bring about already finds this finding.
    // The busy and the unselecting branch clear it again.
    QELEngine::SetDisplayFinding(set, finding);
    if (m_engine == nullptr || m_engine->IsActiveDocumentBusy())
    {
        QELEngine::ClearDisplayFinding();
        return;
    }
    const CComPtr<IModelDoc2> document = ActiveModelDocument(m_host);
    if (!document)
        return;
    CComQIPtr<IVoDocumentServices> services(document);
    if (!services)
        return;
    CComPtr<IVoSelectionServices> selection;
    services->GetSelectionServices(&selection);
    if (!selection)
        return;
    CComQIPtr<IVoDocumentDisplay> display(document);
    // With zoom the view is meant to move, so it is not kept.
    if (!zoom && display)
        display->KeepViewsForSelection();
    if (!select)
    {
        document->ClearSelection();
        m_engine->RestoreModelView();
        QELEngine::ClearDisplayFinding();
        return;
    }
    // The style interface is optional: selection services that lack it still select, in their
    // current style.
    if (CComQIPtr<IVoSelectionStyle> style = selection.p)
        style->SetSelectionStyle(voSelectionOutlined, voSelectionColourAddin);
    if (finding == nullptr)
        return;
    // The result display is switched on before selecting, and only for a finding that names
    // entities.
    if (finding->getNumEntities() > 0)
        m_engine->ModifyModelViewForQEL();
    SelectEntities(document, selection, *finding);
    if (zoom && finding->getNumEntities() > 0 && m_host && display)
        display->ZoomToSelection();
}

void QELEntityHighlighter::SelectEntities(IModelDoc2* document, IVoSelectionServices* selection,
                                          const QELResult& finding)
{
    // Makes separate selection data with mark 0 for every entity.
    const auto newData = [selection]
    {
        CComPtr<IVoSelectionData> data;
        selection->CreateSelectionData(&data);
        if (data)
            data->SetMark(0);
        return data;
    };
    for (int i = 0; i < finding.getNumEntities(); ++i)
    {
        const QELEntityId& id = finding.getEntity(i);
        const CComPtr<IUnknown> identity = id.getEntity();
        // An entity without an identity is skipped and the rest are still selected.
        if (!identity)
            continue;
        VARIANT_BOOL selected = VARIANT_FALSE;
        if (id.GetEntityType() == QELEntityId::EntityAnnotation)
        {
            CComQIPtr<IAnnotation> annotation(identity);
            if (!annotation)
                continue;
            const CComPtr<IVoSelectionData> data = newData();
            LONG kind = 0;
            annotation->GetAnnotationKind(&kind);
            if (kind == voAnnotationSurfaceFinish)
                EmphasiseFinishLeader(document, annotation);
            if (CComQIPtr<IEntity> entity = annotation.p)
                entity->Select(VARIANT_TRUE, data, &selected);
            document->Redraw();
            continue;
        }
        CComQIPtr<IEntity> entity(identity);
        if (!entity)
            continue;
        const CComPtr<IVoSelectionData> data = newData();
        // The first entity replaces the earlier selection and later ones add to it: for a face, an
        // edge and an annotation, the face is selected with false, the other two with true.
        // Annotations are added even in first place, which is why HighlightResult clears the
        // selection before them.
        entity->Select(i == 0 ? VARIANT_FALSE : VARIANT_TRUE, data, &selected);
        if (id.GetEntityType() == QELEntityId::EntityEdge)
            document->Redraw();
    }
}

// Follows the annotation to its surface finish, symbol and leader. If a link is missing, the later
// pointers stay null and nothing is changed.
void QELEntityHighlighter::EmphasiseFinishLeader(IModelDoc2* document, IAnnotation* annotation)
{
    CComPtr<IUnknown> detail;
    annotation->GetDetail(&detail);
    CComQIPtr<IVoSurfaceFinish> finish(detail);
    CComPtr<IVoFinishSymbol> symbol;
    if (finish)
        finish->GetSymbol(&symbol);
    CComPtr<IVoFinishLeader> leader;
    if (symbol)
        symbol->GetLeader(&leader);
    if (!leader)
        return;
    leader->SetEmphasis(1, voSelectionColourStandard);
    if (CComQIPtr<IVoDocumentDisplay> display = document)
        display->UpdateGraphics();
}

// Uses m_resultClient without a test; both callers have checked it before.
void QELEntityHighlighter::SetDescription(const wchar_t* text)
{
    if (const HWND box = m_resultClient->ResultBoxWindow())
        ::SetWindowTextW(box, text);
}
