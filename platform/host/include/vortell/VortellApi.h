// Export macro of the host stand-in library vortell.
#pragma once

#define VORTELL_API __attribute__((visibility("default")))
