// The framework's ActiveX control layer: controls, their module, class objects, property
// pages, registration, dispatch and event maps.
#pragma once

#include "afxdisp.h"

#include "mfc/COleControl.h"
#include "mfc/COleControlModule.h"
#include "mfc/COleObjectFactory.h"
#include "mfc/COlePropertyPage.h"
#include "mfc/CPropExchange.h"
#include "mfc/DispatchMap.h"
#include "mfc/OleAutomation.h"
#include "mfc/OleRegistration.h"
