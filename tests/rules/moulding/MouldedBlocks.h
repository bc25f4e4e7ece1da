// Moulded parts made of axis-aligned blocks, for the wall-thickness rules: one body whose
// blocks stand apart, so that each block's top and bottom measure its height as their wall.
// Lengths are in millimetres.
#pragma once

#include <PartBuilder.h>

#include <optional>
#include <string>

namespace moulded_blocks
{
using qelvane::test::BodyBuilder;

// A block from corner lo to corner hi. Its faces are <id>.top, .bottom, .left (-x), .right,
// .front (-y) and .back. A top or bottom split at an x gives two coplanar faces,
// <id>.topA (the low x side) and <id>.topB, or <id>.bottomA and <id>.bottomB.
struct Block
{
    std::string id;
    qelvane::test::Vec lo, hi;
    std::optional<double> splitTopAt = std::nullopt;
    std::optional<double> splitBottomAt = std::nullopt;
};

void AddBlock(BodyBuilder& body, const Block& block);

// A block whose top is split at x = step into <id>.topA and <id>.topB, and whose bottom
// steps up there by rise: <id>.bottomA under topA at lo.z, <id>.bottomB under topB at
// lo.z + rise, joined by <id>.riser; its other faces as those of a Block.
void AddSteppedBlock(BodyBuilder& body, const Block& block, double step, double rise);
} // namespace moulded_blocks
