// The process document of moulded parts: the ribs, the nominal wall thickness (millimetres)
// and the wall-thickness analysis that the moulding recognizer found. The ribs and the
// analysis belong to the recognizer's view manager, so the document is read only while the
// recognizer lives.
#pragma once

#include "CaldruneApi.h"

#include <IMViewFeature.h>
#include <IMViewWallThickness.h>
#include <QELDocument.h>

class CALDRUNE_API QELIMDocument : public QELDocument
{
public:
    explicit QELIMDocument(CComPtr<IModelDoc2>& doc);
    // A copy shares the ribs and the analysis.
    QELIMDocument(const QELIMDocument& other);
    QELIMDocument& operator=(const QELIMDocument& other);
    ~QELIMDocument() override;

    // The document's list becomes a copy of the given one, and the reverse.
    void SetRibs(IMViewFeatureList& ribs);
    void GetRibs(IMViewFeatureList& ribs) const;
    void SetNominalWallThickness(double thickness);
    double GetNominalWallThickness() const;
    void SetWallThickness(IMViewWallThickness*& analysis);
    // Null when the recognizer made no analysis.
    void GetWallThickness(IMViewWallThickness*& analysis) const;

private:
    IMViewFeatureList m_ribs;
    double m_nominalWallThickness = 0.0;
    IMViewWallThickness* m_analysis = nullptr;
};
