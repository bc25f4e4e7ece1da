// A hole that starts or ends on a face inclined to its axis: its faces and the message.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API HoleEntryExitResult : public CMachiningResult
{
public:
    explicit HoleEntryExitResult(const std::vector<QELEntityId>& faces);
    ~HoleEntryExitResult() override;
};
