/*
 * Passes on progress only when its whole percentage changes, so many small steps cost few
 * notifications. begin must come first for each stage, as it sets the stage that later reports
 * carry.
 */
#include "RunProgress.h"

bool RunProgress::begin(int stage)
{
    m_stage = stage;
    // No percentage equals -1, so the report of 0 that follows is sent.
    m_lastWhole = -1;
    return send(CMfgCallBack(stage)) && report(0.0);
}

bool RunProgress::step(std::size_t done, std::size_t total)
{
    // With nothing to do the stage counts as complete, which also avoids dividing by zero.
    return report(total == 0 ? 100.0 : 100.0 * static_cast<double>(done) / total);
}

bool RunProgress::finish()
{
    return report(100.0);
}

bool RunProgress::report(double percentage)
{
    const int whole = static_cast<int>(percentage);
    if (whole == m_lastWhole)
        return true;
    m_lastWhole = whole;
    return send(CMfgCallBack(m_stage, percentage));
}

bool RunProgress::send(const CMfgCallBack& notification) const
{
    return m_notify == nullptr || m_notify(notification) != 0;
}
