#pragma once

// Marks what the sheet-metal rule library exports.
#define SEBRANT_API __attribute__((visibility("default")))
