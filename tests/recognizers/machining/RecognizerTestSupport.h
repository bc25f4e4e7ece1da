// What the recognizer tests share besides the parts opened in the stand-in host: a
// callback that records progress and cancels on request, and a summary of a document's
// features by type code and face position.
#pragma once

#include <CMfgFeature.h>
#include <QELMTDocument.h>
#include <RecordingRecognizerCallback.h>

#include <atlbase.h>

#include <utility>
#include <vector>

namespace recognizer_test
{
using RecordingCallback = qelvane::test::RecordingRecognizerCallback;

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
