#pragma once

#include <afx.h>
#include <windows.h>

// The file the module was loaded from.
CString ModulePathOf(HMODULE module);

// Everything before the last '/' of the path; empty when there is none.
CString FolderOf(const CString& path);
