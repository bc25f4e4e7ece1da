// Reporting kernel failures: every failure's text is kept for FRGetLastError.
#pragma once

#include <string>

void SetKernelLastError(std::string text);
[[noreturn]] void ThrowKernelError(std::string text);
