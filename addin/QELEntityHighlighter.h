// Shows a finding of the result tree in the model: selects the faces, edges and
// annotations it names, switches the part to the result display, writes the finding's
// message into the pane's description box and, on request, zooms the view to the
// selection. It also sets the finding that model views draw when they redraw.
#pragma once

#include <VoDisplay.h>
#include <atlbase.h>

#include <memory>

class QELEngine;
class QELResult;
class QELResultClient;
class QELResultSet;

class QELEntityHighlighter
{
public:
    QELEntityHighlighter(IVortell* host, QELEngine* engine, QELResultClient* client);
    // Takes back the highlighting of the finding still highlighted.
    ~QELEntityHighlighter();
    QELEntityHighlighter(const QELEntityHighlighter&) = delete;
    QELEntityHighlighter& operator=(const QELEntityHighlighter&) = delete;

    // A finding was chosen: set holds it and keeps it alive while it is highlighted.
    void HighlightResult(const std::shared_ptr<QELResultSet>& set, QELResult* finding, bool zoom);
    // A rule or group node was chosen: the highlighting is taken back and the description
    // box emptied.
    void UnhighlightResult(const QELResultSet* set);
    // Selects the finding's entities (select) or takes the selection and the result display
    // back; zoom fits the view to the selection.
    void SelectResultEntities(const std::shared_ptr<QELResultSet>& set, QELResult* finding,
                              bool select, bool zoom);

    // Shows the tree item's note anew; a finding's only when finding notes are allowed.
    void RefreshTooltip(LONGLONG item, bool findingTooltips);

    QELResult* HighlightedFinding() const { return m_highlighted; }

private:
    void SelectEntities(IModelDoc2* document, IVoSelectionServices* selection,
                        const QELResult& finding);
    // A surface finish's leader is drawn emphasised with its selection.
    static void EmphasiseFinishLeader(IModelDoc2* document, IAnnotation* annotation);
    void SetDescription(const wchar_t* text);

    QELResultClient* m_resultClient;
    QELResult* m_highlighted = nullptr;
    // Keeps the highlighted finding alive.
    std::shared_ptr<QELResultSet> m_highlightedSet;
    CComPtr<IVortell> m_host;
    QELEngine* m_engine;
};
