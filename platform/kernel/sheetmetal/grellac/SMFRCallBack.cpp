/*
 * Holds the one notification function in use; registering again replaces it and null removes it.
 */
#include "SMFRCallBack.h"

#include "RecognitionProgress.h"

inline namespace FR_KERNEL_FAMILY
{
namespace
{
SMFRNotificationFn g_notify = nullptr;
}

void smfr_register_notifications(SMFRNotificationFn notify)
{
    g_notify = notify;
}

SMFRNotificationFn RegisteredNotification()
{
    return g_notify;
}
} // namespace FR_KERNEL_FAMILY
