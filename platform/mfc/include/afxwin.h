// The framework's application layer: application object, module state,
// message boxes.
#pragma once

#include "afx.h"

#include "mfc/AfxMessageBox.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"

#include "mfc/CButton.h"
#include "mfc/CCmdTarget.h"
#include "mfc/CComboBox.h"
#include "mfc/CDC.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"
#include "mfc/CMenu.h"
#include "mfc/CNotSupportedException.h"
#include "mfc/CScrollBar.h"
#include "mfc/CStatic.h"
#include "mfc/CWnd.h"
#include "mfc/GdiObjects.h"
#include "mfc/Geometry.h"
