// Base of the sheet-metal findings: the offending faces (and edge), the measured value and
// a message formatted once, when the finding is made, so later changes of decimal places,
// units or language leave it as it is.
#pragma once

#include "SebrantApi.h"

#include <CQelRulesApp.h>
#include <QELResult.h>

#include <vector>

class SEBRANT_API CQELSMResult : public QELResult
{
public:
    ~CQELSMResult() override;

    const wchar_t* getMessage() const override;

    CString message;
    double value = 0.0;

protected:
    CQELSMResult(const std::vector<QELEntityId>& entities, double value, const CString& message);
};
