/*
 * Turns blocks given by two corners into named plane faces of a BodyBuilder. AddBlock and
 * AddSteppedBlock compute corner points in millimetres, Horizontal makes the tops and bottoms,
 * whole or split, and Polygon converts the points into closed loops. Where a horizontal face is
 * split, the front and back outlines get a vertex at the same x, so that neighbouring faces meet
 * edge to edge.
 */
#include "MouldedBlocks.h"

#include <tuple>
#include <vector>

namespace moulded_blocks
{
namespace
{
using qelvane::test::LoopPath;
using qelvane::test::LoopStep;
using qelvane::test::Mm;
using qelvane::test::Vec;

// Outward normals of the faces. Opposite faces list their points in the same order, so the normal
// passed with a polygon is what tells its outside, not the winding.
const Vec kLeft{-1, 0, 0}, kRight{1, 0, 0}, kFront{0, -1, 0}, kBack{0, 1, 0}, kDown{0, 0, -1},
    kUp{0, 0, 1};

// A closed polygon through points given in millimetres.
LoopPath Polygon(const std::vector<Vec>& millimetres)
{
    // The path starts at the first point, so the list must not be empty. The modulo brings the
    // last step back to it: four points give lines to points 1, 2, 3 and 0.
    LoopPath path{Mm(millimetres[0].x, millimetres[0].y, millimetres[0].z), {}};
    for (std::size_t i = 1; i <= millimetres.size(); ++i)
    {
        const Vec& p = millimetres[i % millimetres.size()];
        path.steps.push_back(LoopStep::Line(Mm(p.x, p.y, p.z)));
    }
    return path;
}

// A horizontal face from x0 to x1 across the block at height z, split at x when given.
void Horizontal(BodyBuilder& body, const std::string& name, Vec normal, double x0, double x1,
                const Block& block, double z, std::optional<double> split)
{
    const double y0 = block.lo.y, y1 = block.hi.y;
    if (!split)
    {
        body.Plane(name, normal, Polygon({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}));
        return;
    }
    // The split should lie strictly between x0 and x1, or one part has no width. With x from 0 to
    // 20 and a split at 8, A covers 0 to 8 and B covers 8 to 20.
    const double xm = *split;
    body.Plane(name + "A", normal, Polygon({{x0, y0, z}, {xm, y0, z}, {xm, y1, z}, {x0, y1, z}}));
    body.Plane(name + "B", normal, Polygon({{xm, y0, z}, {x1, y0, z}, {x1, y1, z}, {xm, y1, z}}));
}

// The outline of the block's front or back at y: corners, with the split points of the top
// and the bottom on their edges.
std::vector<Vec> Side(const Block& block, double y)
{
    const Vec& lo = block.lo;
    const Vec& hi = block.hi;
    // Goes along the bottom towards high x and back along the top towards low x, so a bottom split
    // comes after the first corner and a top split after the upper right one. A block split only
    // at the top yields five points.
    std::vector<Vec> points{{lo.x, y, lo.z}};
    if (block.splitBottomAt)
        points.push_back({*block.splitBottomAt, y, lo.z});
    points.push_back({hi.x, y, lo.z});
    points.push_back({hi.x, y, hi.z});
    if (block.splitTopAt)
        points.push_back({*block.splitTopAt, y, hi.z});
    points.push_back({lo.x, y, hi.z});
    return points;
}
} // namespace

// Makes six faces for a plain block and one more for each split. The two splits are independent
// and may lie at different x.
void AddBlock(BodyBuilder& body, const Block& block)
{
    const Vec& lo = block.lo;
    const Vec& hi = block.hi;
    Horizontal(body, block.id + ".top", kUp, lo.x, hi.x, block, hi.z, block.splitTopAt);
    Horizontal(body, block.id + ".bottom", kDown, lo.x, hi.x, block, lo.z, block.splitBottomAt);
    body.Plane(
        block.id + ".left", kLeft,
        Polygon({{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}));
    body.Plane(
        block.id + ".right", kRight,
        Polygon({{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}));
    body.Plane(block.id + ".front", kFront, Polygon(Side(block, lo.y)));
    body.Plane(block.id + ".back", kBack, Polygon(Side(block, hi.y)));
}

// Takes the split from step alone; the block's own split fields are not read. Step must lie
// between lo.x and hi.x, and rise between zero and the height. A block 5 high with a rise of 2 has
// a wall of 5 under topA and 3 under topB.
void AddSteppedBlock(BodyBuilder& body, const Block& block, double step, double rise)
{
    const Vec& lo = block.lo;
    const Vec& hi = block.hi;
    const double z1 = lo.z + rise;
    Horizontal(body, block.id + ".top", kUp, lo.x, hi.x, block, hi.z, step);
    Horizontal(body, block.id + ".bottomA", kDown, lo.x, step, block, lo.z, std::nullopt);
    Horizontal(body, block.id + ".bottomB", kDown, step, hi.x, block, z1, std::nullopt);
    // The material lies on the low x side of the riser, below z1, so its outside faces right.
    body.Plane(
        block.id + ".riser", kRight,
        Polygon({{step, lo.y, lo.z}, {step, hi.y, lo.z}, {step, hi.y, z1}, {step, lo.y, z1}}));
    body.Plane(
        block.id + ".left", kLeft,
        Polygon({{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}));
    body.Plane(
        block.id + ".right", kRight,
        Polygon({{hi.x, lo.y, z1}, {hi.x, hi.y, z1}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}));
    // Seven points: the step adds two corners at the bottom, and the point at step on the upper
    // edge is where topA meets topB.
    for (const auto& [name, normal, y] :
         {std::tuple{".front", kFront, lo.y}, std::tuple{".back", kBack, hi.y}})
        body.Plane(block.id + name, normal,
                   Polygon({{lo.x, y, lo.z},
                            {step, y, lo.z},
                            {step, y, z1},
                            {hi.x, y, z1},
                            {hi.x, y, hi.z},
                            {step, y, hi.z},
                            {lo.x, y, hi.z}}));
}
} // namespace moulded_blocks
