#include "RecordPlace.h"

#include "KernelFailure.h"

std::string RecordPlace::pointer() const
{
    if (parent == nullptr)
        return std::string(key);
    std::string text = parent->pointer() + '/';
    if (isIndex)
        return text + std::to_string(index);
    for (char c : key)
    {
        if (c == '~')
            text += "~0";
        else if (c == '/')
            text += "~1";
        else
            text += c;
    }
    return text;
}

void FailAt(const RecordPlace& place, const std::string& message)
{
    ThrowKernelError(place.pointer() + ": " + message);
}
