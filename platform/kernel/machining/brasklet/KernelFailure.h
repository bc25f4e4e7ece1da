// Reporting kernel failures: every failure is counted and its text kept for FRGetLastError.
#pragma once

#include <string>

void SetKernelLastError(std::string text);
[[noreturn]] void ThrowKernelError(std::string text);
