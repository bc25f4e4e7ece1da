/*
 * Builds the finding for a failed ratio to the sheet thickness. The ratio has no unit, so it is
 * stored and printed without conversion.
 */
#include "CQELSMRatioResult.h"

namespace
{
CString Message(UINT messageId, double ratio, double limit)
{
    const CString ratioText = g_pQelRulesApp->FormatNumber(ratio, true);
    const CString limitText = g_pQelRulesApp->FormatNumber(limit, true);
    CString text;
    // The text loaded for messageId must take two strings, the ratio first and then the limit.
    text.Format(g_pQelRulesApp->LoadText(messageId), ratioText.GetString(), limitText.GetString());
    return text;
}
} // namespace

CQELSMRatioResult::CQELSMRatioResult(UINT messageId, const std::vector<QELEntityId>& entities,
                                     double ratio, double limit)
    : CQELSMResult(entities, ratio, Message(messageId, ratio, limit))
{
}

CQELSMRatioResult::~CQELSMRatioResult() = default;
