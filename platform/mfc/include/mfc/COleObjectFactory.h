// The framework's class objects: one static factory per creatable class of a
// module, listed module-wide, which hands out new objects of its run-time class
// and writes or removes the class's registration.
#pragma once

#include "CCmdTarget.h"

#include <objbase.h>

class COleObjectFactory
{
public:
    // progId may be null. The factory joins the module's list for its life.
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* runtimeClass, BOOL multiInstance,
                      LPCWSTR progId);
    virtual ~COleObjectFactory();
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    REFCLSID GetClassID() const { return m_clsid; }
    LPCWSTR GetProgID() const { return m_lpszProgID; }
    // The class object; its count never ends the static factory.
    IClassFactory* GetClassFactory();

    // Writes (TRUE) or removes the class's registration: the ProgID and the
    // in-process server of the class.
    virtual BOOL UpdateRegistry(BOOL registerClass);
    // Every factory of the module, in the order they were made; FALSE at the first
    // that fails.
    static BOOL UpdateRegistryAll(BOOL registerClass = TRUE);
    // The factory of the module for a class, or null.
    static COleObjectFactory* Find(REFCLSID clsid);
    // The factory of the module that makes objects of a run-time class, or null.
    static COleObjectFactory* Find(const CRuntimeClass* runtimeClass);

protected:
    // A new object of the run-time class holding its creator's reference; null
    // when the class cannot make one.
    virtual CCmdTarget* OnCreateObject();

    CLSID m_clsid;
    CRuntimeClass* m_pRuntimeClass;
    LPCWSTR m_lpszProgID;

private:
    class XClassFactory;
    XClassFactory* m_xClassFactory;
};

// Gives a class its factory class <class>Factory, whose registration the class
// writes, and the factory object.
#define DECLARE_OLECREATE_EX(class_name)                                                           \
public:                                                                                            \
    class class_name##Factory : public COleObjectFactory                                           \
    {                                                                                              \
    public:                                                                                        \
        class_name##Factory(REFCLSID clsid, CRuntimeClass* runtimeClass, BOOL multiInstance,       \
                            LPCWSTR progId)                                                        \
            : COleObjectFactory(clsid, runtimeClass, multiInstance, progId)                        \
        {                                                                                          \
        }                                                                                          \
        BOOL UpdateRegistry(BOOL registerClass) override;                                          \
    };                                                                                             \
    static class_name##Factory factory;                                                            \
    static const GUID guid;

#define IMPLEMENT_OLECREATE_EX(class_name, external_name, clsid)                                   \
    class_name::class_name##Factory class_name::factory(clsid, RUNTIME_CLASS(class_name), FALSE,   \
                                                        L"" external_name);                        \
    const GUID class_name::guid = clsid;

// DllGetClassObject of a module with framework factories: the factory of the class
// queried for riid; CLASS_E_CLASSNOTAVAILABLE for a class without one.
HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object);
