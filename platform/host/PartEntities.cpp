/*
 * Hands out COM objects for the bodies, faces, loops, coedges, edges, features and annotations of
 * a part, making each on first request and giving the same one again while its slot is filled. The
 * getters pick a slot by index and pass it to handOut, which creates the object if needed and adds
 * the caller's reference. Slots are plain pointers whose addresses are given to the objects, so
 * the tables must not be resized once in use. Indexes are not checked here.
 */
#include "PartEntities.h"

#include "VoAnnotation.h"
#include "VoBody.h"
#include "VoCoedge.h"
#include "VoEdge.h"
#include "VoFace.h"
#include "VoFeature.h"
#include "VoLoop.h"

namespace vortell
{
// The features are moved out of the model, so read them from m_features from here on. This relies
// on m_model being initialised before m_features.
PartEntities::PartEntities(PartModel model)
    : m_model(std::move(model)), m_features(std::move(m_model.features))
{
    // Both tables get their full size now, because body and annotation objects are given the
    // addresses of slots inside them.
    m_objects.resize(m_model.bodies.size());
    m_annotations.resize(m_model.markup.annotations.size());
}

const BodyRayTree& PartEntities::rayTree(int body)
{
    std::unique_ptr<BodyRayTree>& tree = m_objects[static_cast<std::size_t>(body)].rayTree;
    // Built on the first request and kept, so later calls for the same body return the same tree.
    if (!tree)
        tree = std::make_unique<BodyRayTree>(this->body(body));
    return *tree;
}

namespace
{
// The slot of an entity's object. A kind of entity gets its table with the first object handed
// out: a check asks for few kinds, and a large body has hundreds of thousands of loops and
// coedges. The table is made once, so that the slots that objects point to stay put.
template <class Object>
Object*& SlotOf(std::vector<Object*>& slots, std::size_t count, int index)
{
    // An empty table means that no object of this kind was asked for yet in this body.
    if (slots.empty())
        slots.resize(count);
    return slots[static_cast<std::size_t>(index)];
}
} // namespace

template <class Object, class Interface>
HRESULT PartEntities::handOut(Object*& slot, int body, int index, Interface** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (slot == nullptr)
    {
        // CreateInstance gives an object with a reference count of zero; the AddRef below adds the
        // one that the caller must release.
        CComObject<Object>* created = nullptr;
        if (const HRESULT hr = CComObject<Object>::CreateInstance(&created); FAILED(hr))
            return hr;
        // Attach has to fill the slot, which is read straight after. shared_from_this requires
        // this PartEntities to be owned by a shared_ptr.
        created->Attach(shared_from_this(), body, index, &slot);
    }
    *object = static_cast<Interface*>(slot);
    (*object)->AddRef();
    return S_OK;
}

HRESULT PartEntities::GetBody(int body, IBody** object)
{
    // The body is its own entity, so its number serves as both the body and the index.
    return handOut(m_objects[static_cast<std::size_t>(body)].body, body, body, object);
}

HRESULT PartEntities::GetFace(int body, int face, IFace** object)
{
    return handOut(SlotOf(m_objects[static_cast<std::size_t>(body)].faces,
                          this->body(body).faces.size(), face),
                   body, face, object);
}

HRESULT PartEntities::GetLoop(int body, int loop, ILoop** object)
{
    return handOut(SlotOf(m_objects[static_cast<std::size_t>(body)].loops,
                          this->body(body).loops.size(), loop),
                   body, loop, object);
}

HRESULT PartEntities::GetCoedge(int body, int coedge, ICoedge** object)
{
    return handOut(SlotOf(m_objects[static_cast<std::size_t>(body)].coedges,
                          this->body(body).coedges.size(), coedge),
                   body, coedge, object);
}

HRESULT PartEntities::GetEdge(int body, int edge, IEdge** object)
{
    return handOut(SlotOf(m_objects[static_cast<std::size_t>(body)].edges,
                          this->body(body).edges.size(), edge),
                   body, edge, object);
}

LONG PartEntities::entityId(const SelectedEntity& entity) const
{
    const auto index = static_cast<std::size_t>(entity.index);
    // Annotations belong to the part and not to a body, so entity.body is left unread for them.
    if (entity.kind == voEntityAnnotation)
        return m_model.markup.annotations[index].id;
    const Body& owner = body(entity.body);
    return entity.kind == voEntityFace ? owner.faceId(entity.index) : owner.edgeId(entity.index);
}

HRESULT PartEntities::GetEntity(const SelectedEntity& entity, IEntity** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (entity.kind == voEntityFace)
    {
        CComPtr<IFace> face;
        if (const HRESULT hr = GetFace(entity.body, entity.index, &face); FAILED(hr))
            return hr;
        // The smart pointer drops its reference on return, which leaves the caller with the one
        // from QueryInterface.
        return face->QueryInterface(__uuidof(IEntity), reinterpret_cast<void**>(object));
    }
    if (entity.kind == voEntityAnnotation)
    {
        CComPtr<IAnnotation> annotation;
        if (const HRESULT hr = GetAnnotation(entity.index, &annotation); FAILED(hr))
            return hr;
        return annotation->QueryInterface(__uuidof(IEntity), reinterpret_cast<void**>(object));
    }
    // Any kind other than face or annotation is treated as an edge, as in entityId.
    CComPtr<IEdge> edge;
    if (const HRESULT hr = GetEdge(entity.body, entity.index, &edge); FAILED(hr))
        return hr;
    return edge->QueryInterface(__uuidof(IEntity), reinterpret_cast<void**>(object));
}

HRESULT PartEntities::GetFeature(const std::shared_ptr<FeatureNode>& feature, IVoFeature** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // No feature is a success code with a null pointer, so a caller that tests just for failure
    // must still check the pointer.
    if (!feature)
        return S_FALSE;
    // The slot of a feature's object is in its node, as features form a tree and have no table by
    // index.
    if (feature->object == nullptr)
    {
        CComObject<VoFeature>* created = nullptr;
        if (const HRESULT hr = CComObject<VoFeature>::CreateInstance(&created); FAILED(hr))
            return hr;
        created->Attach(shared_from_this(), feature);
    }
    *object = feature->object;
    (*object)->AddRef();
    return S_OK;
}

HRESULT PartEntities::GetAnnotation(int annotation, IAnnotation** object)
{
    // The 0 merely fills the body argument, as an annotation has no body.
    return handOut(m_annotations[static_cast<std::size_t>(annotation)], 0, annotation, object);
}
} // namespace vortell
