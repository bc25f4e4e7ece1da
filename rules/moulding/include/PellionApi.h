#pragma once

// Marks what the moulding rule library exports.
#define PELLION_API __attribute__((visibility("default")))
