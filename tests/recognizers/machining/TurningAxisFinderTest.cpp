#include <TurningAxisFinder.h>

#include <HostPart.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;
using qelvane::test::HostPart;

struct Expected
{
    bool found;
    FRVector direction;
    FRPosition position;
};

void ExpectAxis(const CComPtr<IBody>& host, const Expected& expected)
{
    MOD_BODY body(host);
    const TurningAxisFinder finder(body);
    EXPECT_EQ(finder.IsFound(), expected.found ? 1 : 0);
    const FRUnitVector direction = finder.GetDirection();
    const FRPosition position = finder.GetPosition();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(direction[i], expected.direction[i], 1e-9) << "direction " << i;
        EXPECT_NEAR(position[i], expected.position[i], 1e-9) << "position " << i;
    }
}

struct FixtureCase
{
    const char* file;
    Expected expected;
};

void PrintTo(const FixtureCase& c, std::ostream* out)
{
    *out << c.file;
}

class TurningAxisFinderOnParts : public testing::TestWithParam<FixtureCase>
{
};

TEST_P(TurningAxisFinderOnParts, FindsTheAxis)
{
    const HostPart part(GetParam().file);
    ExpectAxis(part.body(0), GetParam().expected);
}

const double kDiagonal = 1.0 / std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TurningAxisFinderOnParts,
    testing::Values(
        // Circles facing -z, the first of them half way up: the axis turns to +z and its
        // start moves to the bottom circle.
        FixtureCase{"stepped-shaft.json", {true, {0, 0, 1}, {0, 0, 0}}},
        FixtureCase{"slanted-shaft.json",
                    {true, {kDiagonal, kDiagonal, kDiagonal}, {0.01, 0.02, 0.03}}},
        FixtureCase{"two-sets-large-first.json", {true, {1, 0, 0}, {0, 0.1, 0}}},
        FixtureCase{"two-sets-small-first.json", {true, {1, 0, 0}, {0, 0.1, 0}}},
        // The 7-degree arc below the shaft stays out; the 8-degree arc extends it.
        FixtureCase{"arc-7-degrees.json", {true, {0, 0, 1}, {0, 0, 0}}},
        FixtureCase{"arc-8-degrees.json", {true, {0, 0, 1}, {0, 0, -0.01}}},
        // Thirty two-circle holes lose to a bar of three circles two metres long whose
        // centres stray from the axis by just under the angle tolerance.
        FixtureCase{"perforated-bar.json", {true, {0, 0, 1}, {0.3, 0.3, 0}}},
        // Without circles the longer surface of revolution gives the axis.
        FixtureCase{"revolved-faces.json", {true, {0, 1, 0}, {0, 0, 0}}},
        FixtureCase{"square-plate.json", {false, {0, 0, 0}, {0, 0, 0}}}),
    [](const testing::TestParamInfo<FixtureCase>& info)
    {
        std::string name = std::filesystem::path(info.param.file).stem().string();
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

using Point = std::array<double, 3>;

// A one-body part of circles, arcs and faces, each face with the outer loops given.
class ShapeWriter
{
public:
    std::string Circle(Point centre, Point normal, double radius)
    {
        return Edge(
            {{"kind", "circle"}, {"centre", centre}, {"normal", normal}, {"radius", radius}});
    }

    // An arc about +z from angle 0 through the span (radians), closed by a chord.
    std::vector<std::string> ArcAboutZ(double z, double radius, double span)
    {
        const Point start = {radius, 0, z};
        const Point end = {radius * std::cos(span), radius * std::sin(span), z};
        return {Edge({{"kind", "circle"},
                      {"centre", {0, 0, z}},
                      {"normal", {0, 0, 1}},
                      {"radius", radius},
                      {"start", start},
                      {"end", end}}),
                Line(end, start)};
    }

    // A closed chain of lines through the points.
    std::vector<std::string> Polygon(const std::vector<Point>& points)
    {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < points.size(); ++i)
            ids.push_back(Line(points[i], points[(i + 1) % points.size()]));
        return ids;
    }

    void Face(const json& surface, const std::vector<std::vector<std::string>>& outerLoops)
    {
        json loops = json::array();
        for (const auto& coedges : outerLoops)
            loops.push_back({{"kind", "outer"}, {"coedges", coedges}});
        m_faces.push_back({{"id", "f" + std::to_string(m_faces.size())},
                           {"area", 0.001},
                           {"surface", surface},
                           {"loops", loops}});
    }

    json Part() const
    {
        return {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
                {"bodies", {{{"edges", m_edges}, {"faces", m_faces}}}}};
    }

private:
    std::string Edge(const json& curve)
    {
        const std::string id = "e" + std::to_string(m_edges.size());
        m_edges.push_back({{"id", id}, {"curve", curve}});
        return id;
    }

    std::string Line(Point start, Point end)
    {
        return Edge({{"kind", "line"}, {"start", start}, {"end", end}});
    }

    json m_edges = json::array();
    json m_faces = json::array();
};

json Cylinder(Point point, Point axis, double radius)
{
    return {{"kind", "cylinder"}, {"point", point}, {"axis", axis}, {"radius", radius}};
}

json Plane(Point point, Point normal)
{
    return {{"kind", "plane"}, {"point", point}, {"normal", normal}};
}

json Sphere(Point centre, double radius)
{
    return {{"kind", "sphere"}, {"centre", centre}, {"radius", radius}};
}

// Circles about +z at the heights given, as the outer loops of one cylinder.
void ShaftAlongZ(ShapeWriter& shape, const std::vector<double>& heights)
{
    std::vector<std::vector<std::string>> loops;
    for (double z : heights)
        loops.push_back({shape.Circle({0, 0, z}, {0, 0, 1}, 0.01)});
    shape.Face(Cylinder({0, 0, 0}, {0, 0, 1}, 0.01), loops);
}

// Three circles about the x axis through (0, 0.1, 0), at x = 0, 0.02 and 0.04, each the only
// loop of a face of the given surface.
void CirclesAlongX(ShapeWriter& shape, const json& surface)
{
    for (double x : {0.0, 0.02, 0.04})
        shape.Face(surface, {{shape.Circle({x, 0.1, 0}, {1, 0, 0}, 0.01)}});
}

// A triangle square to the axis at the given distance along it, around the axis line
// through the origin point.
std::vector<Point> TriangleAround(Point origin, int axis, double along, double radius)
{
    std::vector<Point> points;
    for (int corner = 0; corner < 3; ++corner)
    {
        const double angle = corner * 2.0 * std::numbers::pi / 3.0;
        Point p = origin;
        p[axis] += along;
        p[(axis + 1) % 3] += radius * std::cos(angle);
        p[(axis + 2) % 3] += radius * std::sin(angle);
        points.push_back(p);
    }
    return points;
}

// A cylinder along one of the axes whose outer loops are triangles at the given distances.
void RevolvedFace(ShapeWriter& shape, Point origin, int axis, const std::vector<double>& ends)
{
    Point direction = {0, 0, 0};
    direction[axis] = 1;
    std::vector<std::vector<std::string>> loops;
    for (double along : ends)
        loops.push_back(shape.Polygon(TriangleAround(origin, axis, along, 0.01)));
    shape.Face(Cylinder(origin, direction, 0.01), loops);
}

// A bar along z through (x, y) of circles 10 mm apart on one cylinder face. Circle k faces
// +z or -z in turn and leans by tilt radians towards +x, -y, -x or +y in turn; the first
// repeats circles, each written once more.
void BarAlongZ(ShapeWriter& shape, double x, double y, int circles, double tilt, int repeats)
{
    const double lean[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    std::vector<std::vector<std::string>> loops;
    for (int k = 0; k < circles; ++k)
    {
        const double sense = k % 2 == 0 ? 1.0 : -1.0;
        const Point normal = {tilt * lean[k % 4][0], tilt * lean[k % 4][1], sense};
        for (int copy = 0; copy < (k < repeats ? 2 : 1); ++copy)
            loops.push_back({shape.Circle({x, y, 0.01 * k}, normal, 0.01)});
    }
    shape.Face(Cylinder({x, y, 0}, {0, 0, 1}, 0.01), loops);
}

// A grid of 32 x 32 through holes along z, each a cylinder face between two circles.
void HoleGrid(ShapeWriter& shape)
{
    for (int i = 0; i < 1024; ++i)
    {
        const double x = 0.01 * (i % 32) + 1.0, y = 0.01 * (i / 32) + 1.0;
        shape.Face(Cylinder({x, y, 0}, {0, 0, 1}, 0.002),
                   {{shape.Circle({x, y, 0}, {0, 0, 1}, 0.002)},
                    {shape.Circle({x, y, 0.008}, {0, 0, 1}, 0.002)}});
    }
}

struct ShapeCase
{
    const char* what;
    std::function<void(ShapeWriter&)> build;
    Expected expected;
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.what;
}

class TurningAxisFinderOnShapes : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(TurningAxisFinderOnShapes, FindsTheAxis)
{
    ShapeWriter shape;
    GetParam().build(shape);
    const HostPart part(shape.Part());
    ExpectAxis(part.body(0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TurningAxisFinderOnShapes,
    testing::Values(
        // Two circles, each written twice, count as two: the three circles along x win.
        ShapeCase{"a repeated circle joins no group of its twin",
                  [](ShapeWriter& shape)
                  {
                      ShaftAlongZ(shape, {0.0, 0.0, 0.02, 0.02});
                      CirclesAlongX(shape, Cylinder({0, 0.1, 0}, {1, 0, 0}, 0.01));
                  },
                  {true, {1, 0, 0}, {0, 0.1, 0}}},
        // An arc of 355 degrees below the shaft: its ends lie 5 degrees apart.
        ShapeCase{"an arc over half a turn spans more than its ends show",
                  [](ShapeWriter& shape)
                  {
                      ShaftAlongZ(shape, {0.0, 0.02});
                      shape.Face(Cylinder({0, 0, 0}, {0, 0, 1}, 0.01),
                                 {shape.ArcAboutZ(-0.01, 0.01, 355.0 * std::numbers::pi / 180)});
                  },
                  {true, {0, 0, 1}, {0, 0, -0.01}}},
        ShapeCase{"circles on faces without an axis of revolution are left out",
                  [](ShapeWriter& shape)
                  {
                      ShaftAlongZ(shape, {0.0, 0.02});
                      CirclesAlongX(shape, Plane({0, 0.1, 0}, {1, 0, 0}));
                  },
                  {true, {0, 0, 1}, {0, 0, 0}}},
        // The sphere's centre lies off the circles' axis, which does not matter for a sphere.
        ShapeCase{"circles on a sphere count",
                  [](ShapeWriter& shape)
                  {
                      ShaftAlongZ(shape, {0.0, 0.02});
                      CirclesAlongX(shape, Sphere({0.5, 0.5, 0.5}, 0.8));
                  },
                  {true, {1, 0, 0}, {0, 0.1, 0}}},
        ShapeCase{"of two equally long surfaces of revolution the later one wins",
                  [](ShapeWriter& shape)
                  {
                      RevolvedFace(shape, {0, 0, 0}, 1, {0.0, 0.05});
                      RevolvedFace(shape, {0, 0.2, 0}, 0, {0.0, 0.05});
                  },
                  {true, {1, 0, 0}, {0, 0.2, 0}}},
        ShapeCase{"only surfaces of revolution with two outer loops count",
                  [](ShapeWriter& shape)
                  {
                      RevolvedFace(shape, {0, 0, 0}, 1, {0.0, 0.05});
                      RevolvedFace(shape, {0, 0.2, 0}, 0, {0.0, 0.05, 0.1});
                      shape.Face(
                          Cylinder({0, 0, 0.5}, {0, 0, 1}, 0.01),
                          {shape.Polygon(
                              {{0.01, 0, 0.5}, {0.01, 0, 0.6}, {0, 0.01, 0.6}, {0, 0.01, 0.5}})});
                  },
                  {true, {0, 1, 0}, {0, 0, 0}}},
        // Among many holes, a bar of circles whose normals lean by 0.6e-3 radians every
        // way in both senses beats a straight bar of one circle fewer written before it
        // (which would win a tie); repeated circles do not count.
        ShapeCase{"leaning circles of either sense among many holes all join",
                  [](ShapeWriter& shape)
                  {
                      HoleGrid(shape);
                      BarAlongZ(shape, 0.2, 0.2, 400, 0.0, 0);
                      BarAlongZ(shape, 0.6, 0.6, 401, 6e-4, 30);
                  },
                  {true, {0, 0, 1}, {0.6, 0.6, 0}}},
        ShapeCase{"repeated leaning circles among many holes do not count",
                  [](ShapeWriter& shape)
                  {
                      HoleGrid(shape);
                      BarAlongZ(shape, 0.2, 0.2, 400, 0.0, 0);
                      BarAlongZ(shape, 0.6, 0.6, 399, 6e-4, 30);
                  },
                  {true, {0, 0, 1}, {0.2, 0.2, 0}}}),
    [](const testing::TestParamInfo<ShapeCase>& info)
    {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(TurningAxisFinder, NullBodyHasNoAxis)
{
    MOD_BODY none;
    const TurningAxisFinder finder(none);
    EXPECT_EQ(finder.IsFound(), 0);
    EXPECT_TRUE(finder.GetDirection().is_zero());
}
} // namespace
