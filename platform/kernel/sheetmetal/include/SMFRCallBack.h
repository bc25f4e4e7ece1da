// The notifications of a sheet-metal recognition run. A run passes three stages (reading the
// records, making the features, measuring them), each reporting from 0 to 100 percent.
#pragma once

#include <KernelApi.h>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API SMFRCallBack
{
public:
    SMFRCallBack(int stage, int percentage) : m_stage(stage), m_percentage(percentage) {}

    int GetStage() const { return m_stage; }
    // Whole percent of the stage, 0 to 100.
    int GetPercentage() const { return m_percentage; }

private:
    int m_stage;
    int m_percentage;
};

// Returns 0 to stop the run, anything else to go on.
using SMFRNotificationFn = unsigned char (*)(SMFRCallBack notification);

// The function every later run notifies; null for none. One function for the whole kernel.
FR_KERNEL_API void smfr_register_notifications(SMFRNotificationFn notify);
} // namespace FR_KERNEL_FAMILY
