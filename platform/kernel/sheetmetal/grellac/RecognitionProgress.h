// The notifications of one recognition run: each stage's progress from 0 to 100 percent,
// told to the registered function whenever the whole percentage changes.
#pragma once

#include "SMFRCallBack.h"

#include <cstddef>

inline namespace FR_KERNEL_FAMILY
{
// The function smfr_register_notifications registered last; null for none.
SMFRNotificationFn RegisteredNotification();

class RecognitionProgress
{
public:
    explicit RecognitionProgress(SMFRNotificationFn notify) : m_notify(notify) {}

    // Each call returns false once the notification function has asked to stop.
    bool begin(int stage);
    bool step(std::size_t done, std::size_t total);
    // The stage's 100 percent.
    bool finish();

private:
    bool report(int percentage);

    SMFRNotificationFn m_notify;
    int m_stage = 0;
    int m_last = -1;
};
} // namespace FR_KERNEL_FAMILY
