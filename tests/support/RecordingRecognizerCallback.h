// The progress and cancel callback of a recognizer's caller, for tests: records the
// percentages and cancels from the given IsCancelled query on (never when negative).
#pragma once

#include <IFeatureRecognizerCallback.h>

#include <vector>

namespace qelvane::test
{
class RecordingRecognizerCallback final : public IFeatureRecognizerCallback
{
public:
    explicit RecordingRecognizerCallback(int cancelAtQuery = -1) : m_cancelAtQuery(cancelAtQuery)
    {
    }

    void Progress(int percent) override { reports.push_back(percent); }
    bool IsCancelled() override { return m_cancelAtQuery >= 0 && m_queries++ >= m_cancelAtQuery; }

    std::vector<int> reports;

private:
    int m_cancelAtQuery;
    int m_queries = 0;
};
} // namespace qelvane::test
