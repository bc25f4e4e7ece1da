/*
 * Builds the page from its two resource ids and exchanges no values.
 */
#include "CQelresultPropPage.h"

CQelresultPropPage::CQelresultPropPage() : COlePropertyPage(kTemplateId, kCaptionId) {}

void CQelresultPropPage::DoDataExchange(CDataExchange* dx)
{
    DDP_PostProcessing(dx);
}
