// The module's abort flag: set when the user cancelled during a kernel run,
// cleared by the construction of each recognizer object.
#pragma once

extern bool recognitionAborted;
