// Walking the host's lists of entities into a MODENT_LIST.
#pragma once

#include "MODENT_LIST.h"

#include <windows.h>

inline namespace FR_KERNEL_FAMILY
{
// Appends what get(index, &entity) gives for every index below the count that
// countOf(&count) gives; an entity the host cannot give is left out.
template <class Entity, class Owner>
void AppendEntities(Owner* owner, HRESULT (Owner::*countOf)(LONG*),
                    HRESULT (Owner::*get)(LONG, Entity**), MODENT_LIST& entities)
{
    LONG count = 0;
    if (owner == nullptr || FAILED((owner->*countOf)(&count)))
        return;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<Entity> entity;
        if (SUCCEEDED((owner->*get)(i, &entity)) && entity)
            entities.add(entity);
    }
}
} // namespace FR_KERNEL_FAMILY
