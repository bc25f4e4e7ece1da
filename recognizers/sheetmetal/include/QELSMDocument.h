// The process document of sheet-metal parts: every recognised sheet-metal feature of every
// body, once each, and the sheet thickness of each body. The features belong to the
// recognizers' kernel managers, so the document is read only while they live.
#pragma once

#include "OmbrithApi.h"

#include <MOD_BODY.h>
#include <QELDocument.h>
#include <QELEntityId.h>
#include <SMFRFeature.h>

#include <map>
#include <vector>

class OMBRITH_API QELSMDocument : public QELDocument
{
public:
    explicit QELSMDocument(CComPtr<IModelDoc2>& doc);
    // A copy shares the kernel features.
    QELSMDocument(const QELSMDocument& other);
    QELSMDocument& operator=(const QELSMDocument& other);
    ~QELSMDocument() override;

    // Appends, in the document's order, every feature exactly of that type; returns how many.
    int GetFeatures(SMFRFeatureType type, std::vector<const SMFRFeature*>& features) const;
    // The thickness stored for the body; 0.0 when it has none.
    double GetSheetMetalThickness(const MOD_BODY& body) const;
    // Adds the features not yet stored and keeps the thickness, also as the body's (of the base
    // face) when the body has none yet.
    void SetParams(const SMFRFeatureList& features, double thickness, IFace* baseFace);

    // The host faces of the feature's top, bottom or lateral entities, in the kernel's order;
    // entities that are not faces, and faces the kernel does not give, are skipped. Nothing
    // for a null feature. Appended to faces, or returned as face ids.
    static void GetTopFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces);
    static std::vector<QELEntityId> GetTopFeatureFaces(const SMFRFeature* feature);
    static void GetBottomFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces);
    static std::vector<QELEntityId> GetBottomFeatureFaces(const SMFRFeature* feature);
    static void GetLateralFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces);
    static std::vector<QELEntityId> GetLateralFeatureFaces(const SMFRFeature* feature);
    // The top, then the bottom, then the lateral faces.
    static void GetFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces);

private:
    double m_lastThickness = 0.0;
    std::map<MOD_BODY, double> m_thicknesses;
    SMFRFeatureList m_features;
};
