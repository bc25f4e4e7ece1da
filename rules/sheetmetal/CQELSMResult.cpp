/*
 * Holds what sheet metal findings share: entities, measured value and finished message.
 */
#include "CQELSMResult.h"

CQELSMResult::CQELSMResult(const std::vector<QELEntityId>& entities, double value,
                           const CString& message)
    : QELResult(entities), message(message), value(value)
{
}

CQELSMResult::~CQELSMResult() = default;

const wchar_t* CQELSMResult::getMessage() const
{
    // The pointer is valid only while this result lives and its message is unchanged.
    return message.GetString();
}
