// The framework's common controls: up-down, progress bar, tooltip, tree view and
// image lists.
#pragma once

#include "afxwin.h"

#include "mfc/CImageList.h"
#include "mfc/CProgressCtrl.h"
#include "mfc/CSpinButtonCtrl.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/CTreeCtrl.h"
