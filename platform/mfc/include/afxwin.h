// The framework's application layer: application object, module state,
// message boxes.
#pragma once

#include "afx.h"

#include "mfc/AfxMessageBox.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"
