// The framework's automation layer.
#pragma once

#include "afxwin.h"

#include "ATLComTime.h"
#include "mfc/AfxOleLock.h"
#include "mfc/COleDispatchDriver.h"
