#pragma once

// Marks the classes and functions the kernel's manufacturing library exports.
#define BRASKLET_API __attribute__((visibility("default")))
