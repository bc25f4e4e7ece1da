/*
 * Defines the process's defaulted constructor and destructor out of line.
 */
#include "CMfgProcess.h"

CMfgProcess::CMfgProcess() = default;

CMfgProcess::~CMfgProcess() = default;
