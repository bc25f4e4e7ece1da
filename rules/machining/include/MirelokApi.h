#pragma once

// Marks what the machining rule library exports.
#define MIRELOK_API __attribute__((visibility("default")))
