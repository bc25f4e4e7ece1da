// The framework's root class and its run-time class records: class names, base
// classes, schemas and creation functions, without C++ type information.
#pragma once

#include <windows.h>

// Ties each class that uses the macros to one static CRuntimeClass record and links that record to
// its base class's. A class puts a DECLARE_ macro in its body and the IMPLEMENT_ macro of the same
// kind in one source file, which fills the record and defines the functions that return it. The
// kinds build on each other: DYNAMIC gives a name and a base, DYNCREATE adds a creation function,
// and SERIAL adds a schema, registration at start-up and a typed read from an archive.
class CArchive;
class CDumpContext;
class CObject;

// Marks a schema under which older stored versions are still read.
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that cannot be stored
    CObject* (*m_pfnCreateObject)();
    // A function and not a record's address; the macros fill it with the base's GetThisClass, so
    // naming the base class is enough to link the two records.
    CRuntimeClass* (*m_pfnGetBaseClass)();
    CRuntimeClass* m_pNextClass; // the module's list of storable classes

    // A new object made by the default constructor; null for classes without one.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* baseClass) const;
    // The storable class of this module with that name, or null.
    static CRuntimeClass* FromName(LPCSTR className);
};

// Enters a storable class into the module's list, so that an archive can find
// it by name.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

class CObject
{
public:
    // Named as the macros would name it, since CObject declares its record by hand and derived
    // classes still refer to CObject::GetThisClass.
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

    // Slot order: GetRuntimeClass, destructor, Serialize, AssertValid, Dump. The
    // last three do nothing here.
    virtual CRuntimeClass* GetRuntimeClass() const;
    // Virtual because CreateObject hands out new objects as CObject*, and deleting through that
    // pointer must run the derived destructor.
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& archive);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& context) const;

    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    BOOL IsSerializable() const;

    // Derived classes lose their implicit copies too, so two objects cannot come to own one handle
    // by assignment.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

// Resolved by name at compile time, without an object. A class lacking its own DECLARE_ macro
// inherits GetThisClass and so yields its base's record.
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Leaves the access level public for whatever follows in the class body, so put an access
// specifier after it.
#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    static CRuntimeClass* GetThisClass();                                                          \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                 \
    DECLARE_DYNCREATE(class_name)                                                                  \
    friend CArchive& operator>>(CArchive& archive, class_name*& object);

// The initializers follow the field order of CRuntimeClass, so a change there must be made here
// too. For example, IMPLEMENT_DYNAMIC(CEdit, CWnd) yields "CEdit", the size of CEdit, 0xFFFF, a
// null creator, &CWnd::GetThisClass and a null next link.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                        \
    CRuntimeClass class_name::class##class_name = {                                                \
        #class_name, sizeof(class class_name),       schema,                                       \
        create,      &base_class_name::GetThisClass, nullptr};                                     \
    CRuntimeClass* class_name::GetThisClass()                                                      \
    {                                                                                              \
        return &class_name::class##class_name;                                                     \
    }                                                                                              \
    CRuntimeClass* class_name::GetRuntimeClass() const                                             \
    {                                                                                              \
        return &class_name::class##class_name;                                                     \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The class needs a default constructor and no pure virtual methods left, or the new expression
// does not compile.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject()                                                            \
    {                                                                                              \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The static AFX_CLASSINIT object registers the record while the module's static objects are
// constructed. The read operator passes the expected class to ReadObject and then casts without a
// check of its own. CArchive is only declared in this header, so the source file using the macro
// needs its full definition.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                      \
    CObject* class_name::CreateObject()                                                            \
    {                                                                                              \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)          \
    static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                 \
    [[maybe_unused]] CArchive& operator>>(CArchive& archive, class_name*& object)                  \
    {                                                                                              \
        object = static_cast<class_name*>(archive.ReadObject(RUNTIME_CLASS(class_name)));          \
        return archive;                                                                            \
    }
