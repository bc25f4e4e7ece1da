// The standards-checker link: a click asks the add-in to start the standards
// checker instead of opening an address.
#pragma once

#include "CHyperLink.h"

class CStelvikLink : public CHyperLink
{
public:
    explicit CStelvikLink(CQELResultDialog* ownerDialog);
    ~CStelvikLink() override;

protected:
    void OnClicked() override;
};
