#pragma once

// Marks the classes and functions the core library exports.
#define TANVOSS_API __attribute__((visibility("default")))
