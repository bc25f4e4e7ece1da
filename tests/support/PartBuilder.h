// Builds part files for tests and sample parts: faces are given by their surface and the
// points their loops pass through, and the edges between faces are made once and shared, so
// that every edge is used by the faces on either side of it. Lengths are in metres.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace qelvane::test
{
struct Vec
{
    double x = 0.0, y = 0.0, z = 0.0;

    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec operator-() const { return {-x, -y, -z}; }
    double dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec cross(const Vec& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double length() const { return std::sqrt(dot(*this)); }
    Vec unit() const { return *this * (1.0 / length()); }
    nlohmann::json json() const { return {x, y, z}; }
};

// A point given in millimetres.
inline Vec Mm(double x, double y, double z)
{
    return Vec{x, y, z} * 1e-3;
}

// One step of a loop: a straight line to `to`, or an arc about `centre` turning
// counter-clockwise about `normal` (a closed circle when `to` is the step's start).
struct LoopStep
{
    Vec to;
    bool arc = false;
    Vec centre;
    Vec normal;

    static LoopStep Line(Vec to) { return {to, false, {}, {}}; }
    static LoopStep Arc(Vec to, Vec centre, Vec normal) { return {to, true, centre, normal}; }
};

// A closed loop: its start point and the steps back to it.
struct LoopPath
{
    Vec start;
    std::vector<LoopStep> steps;
};

class BodyBuilder
{
public:
    // Faces: the outer loop first, then inner loops (holes). A plane's area is measured from
    // its loops; curved faces are given theirs. Returns the face's id.
    std::string Plane(const std::string& id, Vec normal, const LoopPath& outer,
                      const std::vector<LoopPath>& inner = {});
    std::string Cylinder(const std::string& id, Vec axisPoint, Vec axis, double radius, double area,
                         const std::vector<LoopPath>& outer);
    std::string Cone(const std::string& id, Vec axisPoint, Vec axis, double radius,
                     double halfAngle, double area, const std::vector<LoopPath>& outer);
    // Adds a hole to a plane made before: an inner loop whose area the plane loses.
    void AddInnerLoop(const std::string& face, const LoopPath& loop);

    // The body's records of a kernel family, to fill in.
    nlohmann::json& Recognition(const std::string& family);
    nlohmann::json& Member(const std::string& name) { return m_extra[name]; }
    nlohmann::json Json() const;

private:
    struct Edge
    {
        std::string id;
        bool arc = false;
        Vec start, end, centre, normal;
    };

    nlohmann::json Loop(const LoopPath& path, const char* kind);
    // The coedge from `from` along the step, reusing an edge made before for the same curve.
    nlohmann::json Coedge(const Vec& from, const LoopStep& step);
    std::string AddFace(const std::string& id, nlohmann::json surface, double area,
                        nlohmann::json loops);

    std::vector<Edge> m_edges;
    nlohmann::json m_faces = nlohmann::json::array();
    nlohmann::json m_recognition = nlohmann::json::object();
    nlohmann::json m_extra = nlohmann::json::object();
};

class PartBuilder
{
public:
    explicit PartBuilder(std::string lengthUnit = "mm", int lengthDecimals = 2);

    BodyBuilder& AddBody();
    // The part's feature tree.
    nlohmann::json& Features() { return m_features; }
    nlohmann::json Json() const;

private:
    std::string m_lengthUnit;
    int m_lengthDecimals;
    std::vector<BodyBuilder> m_bodies;
    nlohmann::json m_features = nlohmann::json::array();
};

// The area that a closed loop encloses in its plane (arcs measured finely).
double LoopArea(const LoopPath& path, Vec normal);
} // namespace qelvane::test
