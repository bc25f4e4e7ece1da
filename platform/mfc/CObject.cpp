/*
 * Provides run-time class information for CObject and the classes below it. Each class has one
 * CRuntimeClass record, which leads to its base through a function and to other storable classes
 * through a linked list.
 */
#include "mfc/CObject.h"

#include <cstring>

namespace
{
// Head of the module's list of storable classes; constant-initialised, so that
// classes may enter it while the module's static objects are constructed.
CRuntimeClass* firstClass = nullptr;
} // namespace

// Schema 0xFFFF marks a class as not serializable, and the null base function ends the walk in
// IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF,
                                       nullptr,   nullptr,         nullptr};

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* baseClass) const
{
    // Records are compared by address, starting with this one, so a class counts as derived from
    // itself.
    for (const CRuntimeClass* current = this; current != nullptr;
         current = current->m_pfnGetBaseClass ? current->m_pfnGetBaseClass() : nullptr)
        if (current == baseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className)
{
    for (CRuntimeClass* current = firstClass; current != nullptr; current = current->m_pNextClass)
        if (std::strcmp(current->m_lpszClassName, className) == 0)
            return current;
    return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass)
{
    // New classes go to the front, so FromName finds the latest entry first.
    newClass->m_pNextClass = firstClass;
    firstClass = newClass;
}

CRuntimeClass* CObject::GetThisClass()
{
    return &classCObject;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext&) const {}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}
