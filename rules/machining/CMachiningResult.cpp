/*
 * Carries a finding's faces and finished text; getMessage lends a pointer into message, valid only
 * while this result lives.
 */
#include "CMachiningResult.h"

#include <utility>

CMachiningResult::CMachiningResult(std::vector<QELEntityId> faces, CString message)
    : QELResult(std::move(faces)), message(std::move(message))
{
}

CMachiningResult::~CMachiningResult() = default;

const wchar_t* CMachiningResult::getMessage() const
{
    return message.GetString();
}
