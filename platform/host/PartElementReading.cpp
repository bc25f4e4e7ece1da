/*
 * Checks how the edges, loops and faces of one body fit together while they are read, and gives
 * the finished body its ids. Edges must be in the body before a loop names them: useEdge looks an
 * edge up by its record id, appends a coedge and links it to its edge and face. When a loop's
 * coedges are in, checkLoopCloses walks them end to start. take comes last, as it moves the body
 * out of the reader.
 */
#include "PartElementReading.h"

namespace vortell::reading
{
// Call this after the last face is read: an edge gets its coedges from the loops, so an earlier
// call would refuse edges that a later face uses.
void BodyReader::checkEdgesUsed(const JsonPlace& edgesPlace) const
{
    for (std::size_t i = 0; i < m_body.edges.size(); ++i)
        if (m_body.edges[i].coedges.empty())
            FailAt(edgesPlace.item(i), "edge " + Quoted(edgeRecordId(static_cast<int>(i))) +
                                           " is used by no loop of any face");
}

Body BodyReader::take()
{
    // With a body id of 10, 12 edges and 6 faces, the edges start at 11, the faces at 23, and the
    // next id handed out is 29.
    m_body.firstEdgeId = m_nextId;
    m_nextId += static_cast<LONG>(m_body.edges.size());
    m_body.firstFaceId = m_nextId;
    m_nextId += static_cast<LONG>(m_body.faces.size());
    return std::move(m_body);
}

void BodyReader::setRecognition(const nlohmann::json& records, const JsonPlace& place)
{
    reading::CheckMembers(records, place, {}, kKernelFamilies);
    m_body.recognition = StoredJson::FromTree(records);
}

void BodyReader::setRecognition(StoredJson records, const JsonPlace& place)
{
    reading::CheckMembers(records.root(), place, {}, kKernelFamilies);
    m_body.recognition = std::move(records);
}

void BodyReader::useEdge(std::string_view recordId, const JsonPlace& idPlace, int loopIndex,
                         bool reversed)
{
    const auto found = m_body.recordIds.find(recordId);
    // Faces and edges share one id table, so a face's id is found here too and has to be turned
    // down by its kind.
    if (!found || found->kind != voEntityEdge)
        FailAt(idPlace, "unknown edge " + Quoted(recordId));
    const int edgeIndex = found->index;

    Edge& edge = m_body.edges[static_cast<std::size_t>(edgeIndex)];
    if (edge.coedges.size() == 2)
        FailAt(idPlace, "edge " + Quoted(recordId) + " is already used by two coedges");
    // A loop passes an edge once, or a seam once each way; a closed curve closes it alone.
    for (const int earlier : edge.coedges)
    {
        const Coedge& use = m_body.coedges[static_cast<std::size_t>(earlier)];
        if (use.loop == loopIndex && (use.reversed == reversed || edge.curve.isClosed()))
            FailAt(idPlace, "the loop already runs along edge " + Quoted(recordId) +
                                (use.reversed == reversed ? " in this direction" : ""));
    }
    const int coedgeIndex = static_cast<int>(m_body.coedges.size());
    m_body.coedges.push_back({edgeIndex, loopIndex, reversed});
    edge.coedges.push_back(coedgeIndex);

    // The face lists the edge once, though a seam's two coedges both run along it.
    const auto faceOf = [&](int loop) { return m_body.loops[static_cast<std::size_t>(loop)].face; };
    const int faceIndex = faceOf(loopIndex);
    // The new coedge is already in the edge's list. A size of 1 is therefore the first use;
    // otherwise coedges[0] is the earlier use, and the edge is listed again just when that use
    // belongs to another face.
    if (edge.coedges.size() == 1 ||
        faceOf(m_body.coedges[static_cast<std::size_t>(edge.coedges[0])].loop) != faceIndex)
        m_body.faces[static_cast<std::size_t>(faceIndex)].edges.push_back(edgeIndex);
}

void BodyReader::checkLoopCloses(int loopIndex, const JsonPlace& coedgesPlace) const
{
    const IndexRange chain = m_body.loopCoedges(loopIndex);
    // A closed curve closes a loop alone: a hole's loops are mostly one circle each.
    if (chain.size() == 1)
    {
        const Coedge& only = m_body.coedges[static_cast<std::size_t>(chain[0])];
        if (m_body.edges[static_cast<std::size_t>(only.edge)].curve.isClosed())
            return;
    }
    // Each coedge's ends are asked for once: a closed circle works its out from its normal.
    const std::array<Vec3, 2> first = coedgeEnds(chain[0]);
    std::array<Vec3, 2> current = first;
    for (std::size_t i = 0; i < chain.size(); ++i)
    {
        // The last coedge wraps round to the first: with four coedges, i = 3 gives next = 0. A
        // lone open edge is compared with itself, so it passes only if its own ends meet.
        const std::size_t next = (i + 1) % chain.size();
        const std::array<Vec3, 2> following = next == 0 ? first : coedgeEnds(chain[next]);
        const double gap = (following[0] - current[1]).length();
        if (gap > kLengthTolerance)
            FailAt(coedgesPlace.item(next), "does not start where coedge " + std::to_string(i) +
                                                " ends (" + std::to_string(gap) + " m apart)");
        current = following;
    }
}

std::string_view BodyReader::edgeRecordId(int index) const
{
    return m_body.recordIds.idOf({voEntityEdge, index});
}

std::array<Vec3, 2> BodyReader::coedgeEnds(int coedge) const
{
    const Coedge& use = m_body.coedges[static_cast<std::size_t>(coedge)];
    const auto [start, end] = m_body.edges[static_cast<std::size_t>(use.edge)].curve.ends();
    if (use.reversed)
        return {end, start};
    return {start, end};
}
} // namespace vortell::reading
