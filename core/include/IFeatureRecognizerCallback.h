#pragma once

#include "TanvossApi.h"

// Progress and cancellation of feature recognition, implemented by the caller of the
// recognizers' process export.
class TANVOSS_API IFeatureRecognizerCallback
{
public:
    IFeatureRecognizerCallback();
    IFeatureRecognizerCallback(const IFeatureRecognizerCallback& other);
    IFeatureRecognizerCallback(IFeatureRecognizerCallback&& other) noexcept;
    IFeatureRecognizerCallback& operator=(const IFeatureRecognizerCallback& other);
    IFeatureRecognizerCallback& operator=(IFeatureRecognizerCallback&& other) noexcept;

    // Progress of recognition, 0 to 100.
    virtual void Progress(int percent) = 0;
    virtual bool IsCancelled() = 0;

protected:
    // Never deleted through the interface.
    ~IFeatureRecognizerCallback() = default;
};
