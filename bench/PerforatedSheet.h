// Part files for the sheet-metal benchmark: a square 1 mm sheet with a grid of through holes
// 10 mm apart, drilled from its top face. The holes are in turn 2 mm plain holes, 4 mm plain
// holes and 2 mm holes under a 2.6 mm countersink, so that neighbours lie closer than the
// spacing limits; every hole is recorded as carried by the sheet's one wall.
#pragma once

#include <string>

std::string PerforatedSheetPart(int holes);
