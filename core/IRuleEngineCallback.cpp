/*
 * Defines the constructors and assignments of the rule engine callback, all defaulted, with no
 * work of their own.
 */
#include "IRuleEngineCallback.h"

IRuleEngineCallback::IRuleEngineCallback() = default;
IRuleEngineCallback::IRuleEngineCallback(const IRuleEngineCallback&) = default;
IRuleEngineCallback::IRuleEngineCallback(IRuleEngineCallback&&) noexcept = default;
IRuleEngineCallback& IRuleEngineCallback::operator=(const IRuleEngineCallback&) = default;
IRuleEngineCallback& IRuleEngineCallback::operator=(IRuleEngineCallback&&) noexcept = default;
