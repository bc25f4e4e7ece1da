/*
 * Gives the parameter base class its destructor, with default behaviour.
 */
#include "CQelParameterBase.h"

CQelParameterBase::~CQelParameterBase() = default;
