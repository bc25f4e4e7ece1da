#pragma once

// Marks the classes and functions the kernel's modeller library exports.
#define MOSSVARD_API __attribute__((visibility("default")))
