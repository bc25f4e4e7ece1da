// The control's property page. The control has no properties of its own, so the page
// shows its dialog and edits nothing.
#pragma once

#include <afxctl.h>

class CQelresultPropPage : public COlePropertyPage
{
public:
    static constexpr UINT kTemplateId = 200;
    static constexpr UINT kCaptionId = 200;

    CQelresultPropPage();

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
