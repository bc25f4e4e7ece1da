/*
 * Defines the default constructor and the copy and move operations of the recognizer callback, all
 * defaulted, so they do no work beyond that of its bases and members.
 */
#include "IFeatureRecognizerCallback.h"

IFeatureRecognizerCallback::IFeatureRecognizerCallback() = default;
IFeatureRecognizerCallback::IFeatureRecognizerCallback(const IFeatureRecognizerCallback&) = default;
IFeatureRecognizerCallback::IFeatureRecognizerCallback(IFeatureRecognizerCallback&&) noexcept =
    default;
IFeatureRecognizerCallback&
IFeatureRecognizerCallback::operator=(const IFeatureRecognizerCallback&) = default;
IFeatureRecognizerCallback&
IFeatureRecognizerCallback::operator=(IFeatureRecognizerCallback&&) noexcept = default;
