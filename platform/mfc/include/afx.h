// The framework's core: text, objects and run-time classes, exceptions, files.
#pragma once

#include <windows.h>

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "mfc/CFileException.h"
#include "mfc/CObject.h"
#include "mfc/CStdioFile.h"
#include "mfc/CString.h"
