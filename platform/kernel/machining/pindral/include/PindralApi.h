#pragma once

// Marks the classes and functions the kernel's geometry library exports.
#define PINDRAL_API __attribute__((visibility("default")))
