/*
 * Scales stage percentages by a stage counter that is static like the callback pointer, so Begin
 * must come before a call's first report.
 */
#include "RecognizerProgressRelay.h"

#include <algorithm>

IFeatureRecognizerCallback* RecognizerProgressRelay::s_callback = nullptr;
int RecognizerProgressRelay::s_stage = 0;

void RecognizerProgressRelay::Begin(IFeatureRecognizerCallback* callback)
{
    s_stage = 0;
    s_callback = callback;
}

void RecognizerProgressRelay::End()
{
    s_callback = nullptr;
}

void RecognizerProgressRelay::Report(int percent)
{
    if (s_callback == nullptr)
        return;
    // In the second stage (s_stage is 1) a report of 50 gives (50 + 100) / 3 = 50.
    const int overall = static_cast<int>((percent + 100.0 * s_stage) / 3.0);
    if (percent == 100)
        ++s_stage;
    // A kernel that reports more stages than three must not push the caller past 100.
    s_callback->Progress(std::min(overall, 100));
}

bool RecognizerProgressRelay::IsCancelled()
{
    return s_callback != nullptr && s_callback->IsCancelled();
}
