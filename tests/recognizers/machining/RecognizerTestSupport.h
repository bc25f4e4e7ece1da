// What the recognizer tests share besides the parts opened in the stand-in host: a
// callback that records progress and cancels on request, and a summary of a document's
// features by type code and face position.
#pragma once

#include <CMfgFeature.h>
#include <IFeatureRecognizerCallback.h>
#include <QELMTDocument.h>

#include <atlbase.h>

#include <utility>
#include <vector>

namespace recognizer_test
{
// Records the percentages; cancels from the given IsCancelled query on (never when negative).
class RecordingCallback final : public IFeatureRecognizerCallback
{
public:
    explicit RecordingCallback(int cancelAtQuery = -1) : m_cancelAtQuery(cancelAtQuery) {}

    void Progress(int percent) override { reports.push_back(percent); }
    bool IsCancelled() override { return m_cancelAtQuery >= 0 && m_queries++ >= m_cancelAtQuery; }

    std::vector<int> reports;

private:
    int m_cancelAtQuery;
    int m_queries = 0;
};

// A feature as its type code and the positions of its faces in the body's face list.
using FeatureSummary = std::pair<int, std::vector<LONG>>;

inline std::vector<LONG> FacePositions(IBody* body, const std::vector<QELEntityId>& faces)
{
    LONG count = 0;
    body->GetFaceCount(&count);
    std::vector<LONG> positions;
    for (const QELEntityId& id : faces)
    {
        LONG position = -1;
        for (LONG i = 0; i < count && position < 0; ++i)
        {
            CComPtr<IFace> face;
            body->GetFace(i, &face);
            if (QELEntityId(face) == id)
                position = i;
        }
        positions.push_back(position);
    }
    return positions;
}

// Every feature of the document, ascending by type code.
inline std::vector<FeatureSummary> Summarise(const QELMTDocument& document, IBody* body)
{
    std::vector<FeatureSummary> summary;
    for (const CMfgFeature* feature : document.getAllFeatures())
        summary.emplace_back(feature->GetType(),
                             FacePositions(body, QELMTDocument::getFeatureFaces(feature)));
    return summary;
}
} // namespace recognizer_test
