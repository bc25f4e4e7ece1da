#include "CMachiningResult.h"

CMachiningResult::CMachiningResult(const std::vector<QELEntityId>& faces, const CString& message)
    : QELResult(faces), message(message)
{
}

CMachiningResult::~CMachiningResult() = default;

const wchar_t* CMachiningResult::getMessage() const
{
    return message.GetString();
}
