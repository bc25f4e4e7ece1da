#pragma once

// Marks what the sheet-metal recognizer library exports.
#define OMBRITH_API __attribute__((visibility("default")))
