#pragma once

// Marks what the moulding recognizer library exports.
#define CALDRUNE_API __attribute__((visibility("default")))
