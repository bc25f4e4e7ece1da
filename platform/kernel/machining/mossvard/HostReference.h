// Counted raw references, for the modeller classes that wrap one host object.
#pragma once

#include <unknwn.h>

template <class T>
void HoldReference(T*& target, T* source)
{
    if (source != nullptr)
        source->AddRef();
    if (target != nullptr)
        target->Release();
    target = source;
}

template <class T>
void DropReference(T*& target)
{
    if (target != nullptr)
        target->Release();
    target = nullptr;
}

// The entity as T when it offers T, with a new reference; null otherwise.
template <class T>
T* QueryEntity(IUnknown* entity)
{
    T* result = nullptr;
    if (entity == nullptr ||
        FAILED(entity->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&result))))
        return nullptr;
    return result;
}
