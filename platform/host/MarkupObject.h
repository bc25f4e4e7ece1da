// What the host's markup objects share: their part, which of its pieces they stand for,
// and how a new one is made and handed out. Unlike annotations and features, these objects
// carry no identity of their own: each call makes a new one.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"
#include "PartEntity.h"

#include <atlcom.h>

#include <memory>

// A COM map entry of an interface that the object answers only while the condition, an
// expression over `object`, holds.
#define VO_INTERFACE_ENTRY_IF(Interface, condition)                                                \
    {&__uuidof(Interface), [](_ComMapClass* object) -> IUnknown* {                                 \
         return (condition) ? static_cast<Interface*>(object) : nullptr;                           \
     }},

namespace vortell
{
class MarkupObject : public CComObjectRootEx<CComSingleThreadModel>, public LiveHostObject
{
public:
    // index: of the piece in its list; 0 for an object of the whole markup.
    void Attach(std::shared_ptr<PartEntities> entities, int index)
    {
        m_entities = std::move(entities);
        m_index = index;
    }

protected:
    const PartMarkup& markup() const { return m_entities->model().markup; }

    std::shared_ptr<PartEntities> m_entities;
    int m_index = 0;
};

// A new Object, attached with the arguments, handed out as Interface.
template <class Object, class Interface, class... Arguments>
HRESULT CreateMarkupObject(Interface** object, Arguments&&... arguments)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    CComObject<Object>* created = nullptr;
    if (const HRESULT hr = CComObject<Object>::CreateInstance(&created); FAILED(hr))
        return hr;
    created->Attach(std::forward<Arguments>(arguments)...);
    *object = static_cast<Interface*>(created);
    (*object)->AddRef();
    return S_OK;
}
} // namespace vortell
