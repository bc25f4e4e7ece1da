// The rules of the machining rule library.
#pragma once

#include <RuleTable.h>

std::span<const RuleTableRow> MirelokRules();
