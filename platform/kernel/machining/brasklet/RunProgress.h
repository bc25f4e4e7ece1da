// The notifications of one recognition run: a stage begins, then its progress from 0 to
// 100 percent, told whenever the whole percentage changes.
#pragma once

#include "CMfgCallBack.h"

#include <cstddef>

class RunProgress
{
public:
    explicit RunProgress(MfgNotificationFn notify) : m_notify(notify) {}

    // Each call returns false once the notification function has asked to stop.
    bool begin(int stage);
    bool step(std::size_t done, std::size_t total);
    bool finish();

private:
    bool report(double percentage);
    bool send(const CMfgCallBack& notification) const;

    MfgNotificationFn m_notify;
    int m_stage = 0;
    int m_lastWhole = -1;
};
