#pragma once

// Marks what the machining recognizer library exports.
#define RAVENSTOK_API __attribute__((visibility("default")))
