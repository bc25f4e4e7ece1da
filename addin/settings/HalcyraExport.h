// Marks what the add-in module exports; everything else stays inside it.
#pragma once

#ifndef HALCYRA_API
#define HALCYRA_API __attribute__((visibility("default")))
#endif
