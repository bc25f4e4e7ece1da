// The model of one open part and the COM objects currently handed out for its
// entities. An entity has at most one object at a time, so every interface and
// every path that reaches it gives the same identity; an object is made when
// first asked for and forgotten when its last reference is released.
#pragma once

#include "BodyRayTree.h"
#include "FeatureTree.h"
#include "PartDisplay.h"
#include "PartModel.h"
#include "PartSelection.h"

#include <memory>
#include <vector>

namespace vortell
{
class VoBody;
class VoFace;
class VoLoop;
class VoCoedge;
class VoEdge;
class VoFeature;
class VoAnnotation;

class PartEntities : public std::enable_shared_from_this<PartEntities>
{
public:
    explicit PartEntities(PartModel model);
    PartEntities(const PartEntities&) = delete;
    PartEntities& operator=(const PartEntities&) = delete;

    // The part as read, but for its features, which have moved into features().
    const PartModel& model() const { return m_model; }
    const Body& body(int body) const { return m_model.bodies[static_cast<std::size_t>(body)]; }
    FeatureTree& features() { return m_features; }
    PartSelection& selection() { return m_selection; }
    PartDisplay& display() { return m_display; }
    // The id of a selected entity.
    LONG entityId(const SelectedEntity& entity) const;
    // Made on first use: a part's geometry does not change while it is open.
    const BodyRayTree& rayTree(int body);

    // Indexes are checked by the callers.
    HRESULT GetBody(int body, IBody** object);
    HRESULT GetFace(int body, int face, IFace** object);
    HRESULT GetLoop(int body, int loop, ILoop** object);
    HRESULT GetCoedge(int body, int coedge, ICoedge** object);
    HRESULT GetEdge(int body, int edge, IEdge** object);
    // The selected entity's object.
    HRESULT GetEntity(const SelectedEntity& entity, IEntity** object);
    // The feature's object; S_FALSE and null for a null node.
    HRESULT GetFeature(const std::shared_ptr<FeatureNode>& feature, IVoFeature** object);
    HRESULT GetAnnotation(int annotation, IAnnotation** object);

private:
    // The live object of each entity, or null.
    struct Objects
    {
        VoBody* body = nullptr;
        std::vector<VoFace*> faces;
        std::vector<VoLoop*> loops;
        std::vector<VoCoedge*> coedges;
        std::vector<VoEdge*> edges;
        std::unique_ptr<BodyRayTree> rayTree;
    };

    template <class Object, class Interface>
    HRESULT handOut(Object*& slot, int body, int index, Interface** object);

    PartModel m_model;
    std::vector<Objects> m_objects;
    FeatureTree m_features;
    PartSelection m_selection;
    PartDisplay m_display;
    std::vector<VoAnnotation*> m_annotations;
};
} // namespace vortell
