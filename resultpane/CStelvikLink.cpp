#include "CStelvikLink.h"

#include "CQELResultDialog.h"

CStelvikLink::CStelvikLink(CQELResultDialog* ownerDialog) : CHyperLink(nullptr)
{
    m_ownerDialog = ownerDialog;
}

CStelvikLink::~CStelvikLink()
{
    m_ownerDialog = nullptr;
}

// Inside the pane the click is the add-in's to act on; a link without a dialog
// opens its address.
void CStelvikLink::OnClicked()
{
    if (m_ownerDialog)
    {
        if (PaneDialogOwner* control = m_ownerDialog->GetOwnerControl())
            control->FireOnOpenStelvik();
    }
    else
    {
        GotoURL(m_url);
    }
    m_visited = true;
    Invalidate(TRUE);
}
