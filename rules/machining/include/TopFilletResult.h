// Filleted edges of a feature that a straight cutter cannot make: the fillet faces and the
// message.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API TopFilletResult : public CMachiningResult
{
public:
    explicit TopFilletResult(const std::vector<QELEntityId>& faces);
    ~TopFilletResult() override;
};
