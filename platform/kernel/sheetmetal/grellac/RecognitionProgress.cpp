/*
 * Turns counts of work into whole percentages and reports a stage's changes; begin resets the last
 * one so 0 is told again.
 */
#include "RecognitionProgress.h"

inline namespace FR_KERNEL_FAMILY
{
bool RecognitionProgress::begin(int stage)
{
    m_stage = stage;
    m_last = -1;
    return report(0);
}

bool RecognitionProgress::step(std::size_t done, std::size_t total)
{
    // Rounds down, so 1 of 3 gives 33; a stage with no work is complete.
    return report(total == 0 ? 100 : static_cast<int>(100 * done / total));
}

bool RecognitionProgress::finish()
{
    return report(100);
}

bool RecognitionProgress::report(int percentage)
{
    if (percentage == m_last)
        return true;
    m_last = percentage;
    return m_notify == nullptr || m_notify(SMFRCallBack(m_stage, percentage)) != 0;
}
} // namespace FR_KERNEL_FAMILY
