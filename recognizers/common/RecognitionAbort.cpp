/*
 * Defines the abort flag, false until a kernel run is cancelled.
 */
#include "RecognitionAbort.h"

bool recognitionAborted = false;
