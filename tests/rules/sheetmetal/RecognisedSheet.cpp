/*
 * Opens a part in the host and runs the recognizer over its bodies, gathering their features in
 * one document on which rules can be run. A body listed as without thickness is first recognised
 * into a scratch document, and its features are then passed to the main one with 0.0 as the
 * thickness. Face and Edge turn the part's face names into the entity ids that findings carry.
 */
#include "RecognisedSheet.h"

#include <RecordingRecognizerCallback.h>
#include <SMFRFeatureType.h>

#include <stdexcept>

namespace
{
constexpr SMFRFeatureType kAllTypes[] = {SMFR_WALL,
                                         SMFR_CYLINDRICAL_BEND,
                                         SMFR_CONICAL_BEND,
                                         SMFR_CUTOUT,
                                         SMFR_LOUVER,
                                         SMFR_EDGE_FLANGE,
                                         SMFR_OPEN_HEM,
                                         SMFR_CLOSED_HEM,
                                         SMFR_ROLL_HEM,
                                         SMFR_TEAR_DROP_HEM,
                                         SMFR_HOLE,
                                         SMFR_LANCE,
                                         SMFR_COUNTERSUNK_HOLE,
                                         SMFR_COUNTERBORE_HOLE};

// The document's features in its order.
SMFRFeatureList AllFeatures(const QELSMDocument& document)
{
    std::vector<const SMFRFeature*> features;
    for (const SMFRFeatureType type : kAllTypes)
        document.GetFeatures(type, features);
    SMFRFeatureList list;
    for (const SMFRFeature* feature : features)
        list.Add(const_cast<SMFRFeature*>(feature));
    return list;
}
} // namespace

RecognisedSheet::RecognisedSheet(const nlohmann::json& part, std::set<int> withoutThickness)
    : host(part)
{
    CComPtr<IModelDoc2> doc = host.document();
    m_document = std::make_unique<QELSMDocument>(doc);
    for (int i = 0; i < static_cast<int>(part["bodies"].size()); ++i)
    {
        auto recognizer = std::make_unique<QELSMFeatureRecognizer>(host.application());
        QELSMDocument* target = m_document.get();
        // The scratch document is kept in a member because m_document is handed pointers to its
        // features, not copies.
        if (withoutThickness.contains(i))
            target = m_scratch.emplace_back(std::make_unique<QELSMDocument>(doc)).get();
        qelvane::test::RecordingRecognizerCallback callback;
        recognizer->process(host.body(i), target, 0, &callback);
        if (recognizer->IsFRExceptionErrorGenerated())
            throw std::runtime_error("the sheet-metal records cannot be read");
        if (target != m_document.get())
            m_document->SetParams(AllFeatures(*target), 0.0, nullptr);
        m_recognizers.push_back(std::move(recognizer));
    }
}

// Left to themselves the members would go in reverse order of declaration, the recognizers first.
// Here the main document goes before the scratch documents whose features it was given, and the
// recognizers that filled them go last.
RecognisedSheet::~RecognisedSheet()
{
    m_document.reset();
    m_scratch.clear();
    m_recognizers.clear();
}

QELEntityId RecognisedSheet::Face(const std::string& id, int body) const
{
    return QELEntityId(host.face(body, id).p);
}

// Walks the edges of the first face and returns the first one that also borders the second. Faces
// are compared by pointer, so the host has to hand out the same pointer for the same face. Where
// two faces share several edges, the order of the first face's edges decides.
QELEntityId RecognisedSheet::Edge(const std::string& face1, const std::string& face2,
                                  int body) const
{
    const CComPtr<IFace> first = host.face(body, face1);
    const CComPtr<IFace> second = host.face(body, face2);
    LONG count = 0;
    first->GetEdgeCount(&count);
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IEdge> edge;
        first->GetEdge(i, &edge);
        LONG faces = 0;
        edge->GetFaceCount(&faces);
        for (LONG j = 0; j < faces; ++j)
        {
            CComPtr<IFace> face;
            edge->GetFace(j, &face);
            if (face.p == second.p)
                return QELEntityId(CComQIPtr<IEntity>(edge).p, QELEntityId::EntityEdge);
        }
    }
    throw std::runtime_error("the faces share no edge");
}
