/*
 * Drives a COM server module through its standard exports and compares the classes root before and
 * after. Registration is checked key by key, then for being repeatable and for leaving nothing
 * half done when one class of a module fails. The last test follows the count of live objects and
 * locks behind DllCanUnloadNow. Each test first sets up its own temporary root, so that root must
 * exist before a server is registered or a class object requested.
 */
#include "TestServers.h"

#include <atlbase.h>
#include <atlcom.h>
#include <objbase.h>
#include <olectl.h>

#include "ClassesRoot.h"
#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Serves both to load the module and to build the expected registry text, so the two paths agree.
const std::wstring kCounting =
    (std::filesystem::path(TEST_SERVER_FOLDER) / "counting_server.so").wstring();

// The module loaded as COM loads it, with its standard exports at hand.
class LoadedServer
{
public:
    LoadedServer() : m_module(LoadLibraryW(kCounting.c_str())) {}
    // Drops this object's own hold on the module; copying is disabled because a copy would free
    // the same handle twice.
    ~LoadedServer() { FreeLibrary(m_module); }
    LoadedServer(const LoadedServer&) = delete;
    LoadedServer& operator=(const LoadedServer&) = delete;

    // Fits exports that take no arguments and return an HRESULT, which covers registration,
    // unregistration and DllCanUnloadNow. A missing export gives E_NOTIMPL.
    HRESULT Call(const char* name) const
    {
        const auto function = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(m_module, name));
        return function != nullptr ? function() : E_NOTIMPL;
    }

private:
    HMODULE m_module;
};

TEST(ServerModuleTest, RegistrationWritesEveryKeyAndUnregistrationRemovesThem)
{
    const qelvane::test::TempPlatformRoot root;
    const LoadedServer server;
    const std::wstring clsid = L"CLSID\\{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E02}";
    const std::wstring typeLib = L"TypeLib\\{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E03}\\1.0";
    const std::wstring interfaceKey = L"Interface\\{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E01}";
    const std::wstring folder = std::filesystem::path(kCounting).parent_path().wstring();
    // One line per key and one per value, written as "key: name=value" with @ for the default
    // value. Vectors compare element by element, so the order of the lines matters as well as
    // their content.
    const std::vector<std::wstring> expected = {
        L"CLSID",
        clsid,
        clsid + L": @=Counter",
        clsid + L"\\InprocServer32",
        clsid + L"\\InprocServer32: @=" + kCounting,
        clsid + L"\\InprocServer32: ThreadingModel=Apartment",
        clsid + L"\\ProgID",
        clsid + L"\\ProgID: @=QelvaneTest.Counter.1",
        clsid + L"\\Programmable",
        clsid + L"\\TypeLib",
        clsid + L"\\TypeLib: @={7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E03}",
        clsid + L"\\VersionIndependentProgID",
        clsid + L"\\VersionIndependentProgID: @=QelvaneTest.Counter",
        L"Interface",
        interfaceKey,
        interfaceKey + L": @=ICounter",
        interfaceKey + L"\\ProxyStubClsid32",
        interfaceKey + L"\\ProxyStubClsid32: @={00020424-0000-0000-C000-000000000046}",
        interfaceKey + L"\\TypeLib",
        interfaceKey + L"\\TypeLib: @={7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E03}",
        interfaceKey + L"\\TypeLib: Version=1.0",
        L"QelvaneTest.Counter",
        L"QelvaneTest.Counter.1",
        L"QelvaneTest.Counter.1: @=Counter",
        L"QelvaneTest.Counter.1\\CLSID",
        L"QelvaneTest.Counter.1\\CLSID: @={7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E02}",
        L"QelvaneTest.Counter: @=Counter",
        L"QelvaneTest.Counter\\CLSID",
        L"QelvaneTest.Counter\\CLSID: @={7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E02}",
        L"QelvaneTest.Counter\\CurVer",
        L"QelvaneTest.Counter\\CurVer: @=QelvaneTest.Counter.1",
        L"TypeLib",
        L"TypeLib\\{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E03}",
        typeLib,
        typeLib + L": @=Counter 1.0 Type Library",
        typeLib + L"\\0",
        typeLib + L"\\0\\win64",
        typeLib + L"\\0\\win64: @=" + kCounting,
        typeLib + L"\\FLAGS",
        typeLib + L"\\FLAGS: @=0",
        typeLib + L"\\HELPDIR",
        typeLib + L"\\HELPDIR: @=" + folder,
    };

    ASSERT_EQ(S_OK, server.Call("DllRegisterServer"));
    EXPECT_EQ(expected, qelvane::test::classesRootLines());
    ASSERT_EQ(S_OK, server.Call("DllRegisterServer"));
    EXPECT_EQ(expected, qelvane::test::classesRootLines()) << "a second registration is harmless";

    ASSERT_EQ(S_OK, server.Call("DllUnregisterServer"));
    // The three top-level keys stay because they are shared by all servers; everything beneath
    // them that this server wrote is gone.
    EXPECT_EQ((std::vector<std::wstring>{L"CLSID", L"Interface", L"TypeLib"}),
              qelvane::test::classesRootLines());
    EXPECT_EQ(S_OK, server.Call("DllUnregisterServer")) << "nothing left to remove is no failure";
}

// A module of two classes whose second refuses its registration, written in this test.
CComModule* g_failingModule = nullptr;
constexpr CLSID kFirst = {
    0x7c2d1e44, 0x5a93, 0x4c6b, {0x9e, 0x0f, 0x1b, 0x2a, 0x3c, 0x4d, 0x5e, 0x10}};

// Object map entries are plain function pointers without context, so the module is reached through
// the global, which must be set before this runs.
HRESULT UpdateFirstClass(BOOL bRegister)
{
    return g_failingModule->UpdateRegistryClass(
        kFirst, {L"First", L"QelvaneTest.First.1", L"QelvaneTest.First"}, bRegister);
}

// Refuses in both directions, which makes registration and unregistration of the module fail
// alike.
HRESULT RefuseRegistration(BOOL)
{
    return E_ACCESSDENIED;
}

// The first class's keys were written when the second failed: none of them reach the hive,
// whose earlier entries stay as they were.
TEST(ServerModuleTest, AFailedRegistrationLeavesTheClassesRootAsItWas)
{
    const qelvane::test::TempPlatformRoot root;
    const LoadedServer server;
    // Gives the root some earlier entries, so the later comparison is not made against an empty
    // one.
    ASSERT_EQ(S_OK, server.Call("DllRegisterServer"));
    const std::vector<std::wstring> before = qelvane::test::classesRootLines();
    constexpr CLSID kSecond = {
        0x7c2d1e44, 0x5a93, 0x4c6b, {0x9e, 0x0f, 0x1b, 0x2a, 0x3c, 0x4d, 0x5e, 0x11}};
    // The order matters: the first class must have done its work before the second refuses. The
    // null entry ends the map.
    _ATL_OBJMAP_ENTRY objects[] = {{&kFirst, &UpdateFirstClass, nullptr},
                                   {&kSecond, &RefuseRegistration, nullptr},
                                   {nullptr, nullptr, nullptr}};
    CComModule module;
    g_failingModule = &module;
    ASSERT_EQ(S_OK, module.Init(objects, nullptr));

    // The module passes on the error of the class that refused.
    EXPECT_EQ(E_ACCESSDENIED, module.RegisterServer());
    EXPECT_EQ(before, qelvane::test::classesRootLines());

    // Outside a module's registration a class's keys are committed on their own.
    ASSERT_EQ(S_OK, UpdateFirstClass(TRUE));
    EXPECT_EQ(qelvane::test::classesRootText(L"QelvaneTest.First\\CurVer"), L"QelvaneTest.First.1");
    // The first class's removal has already run when the second refuses, so it has to be undone
    // for the key checked next to remain.
    EXPECT_EQ(E_ACCESSDENIED, module.UnregisterServer());
    EXPECT_TRUE(qelvane::test::classesRootKeyExists(L"QelvaneTest.First"))
        << "a failed removal removes nothing";
    // The module is ended before the global pointer to it is cleared, and both happen before the
    // local object goes out of scope.
    module.Term();
    g_failingModule = nullptr;
}

// Every live object and every server lock keeps the module from unloading.
TEST(ServerModuleTest, CanUnloadOnlyWithoutLiveObjects)
{
    const qelvane::test::TempPlatformRoot root;
    const LoadedServer server;
    ASSERT_EQ(S_OK, server.Call("DllRegisterServer"));
    // The inner block below makes the factory and object pointers release their references before
    // CoUninitialize.
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    {
        EXPECT_EQ(S_OK, server.Call("DllCanUnloadNow"));
        CComPtr<IClassFactory> factory;
        ASSERT_EQ(S_OK,
                  CoGetClassObject(CLSID_Counter, CLSCTX_INPROC_SERVER, nullptr,
                                   __uuidof(IClassFactory), reinterpret_cast<void**>(&factory)));
        EXPECT_EQ(S_OK, server.Call("DllCanUnloadNow")) << "a class object is no live object";
        CComPtr<ICounter> first;
        CComPtr<ICounter> second;
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, __uuidof(ICounter),
                                                reinterpret_cast<void**>(&first)));
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, __uuidof(ICounter),
                                                reinterpret_cast<void**>(&second)));
        CComPtr<IUnknown> unknown;
        // A failed creation must leave no object behind: a leaked one would keep the count above
        // zero and break the S_OK expected once both counters are released.
        EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(nullptr, __uuidof(IClassFactory),
                                                         reinterpret_cast<void**>(&unknown)));
        EXPECT_EQ(S_FALSE, server.Call("DllCanUnloadNow"));
        // One of two objects is released, so the module must still refuse to unload; it agrees
        // only after the second is gone.
        first = nullptr;
        EXPECT_EQ(S_FALSE, server.Call("DllCanUnloadNow"));
        second = nullptr;
        EXPECT_EQ(S_OK, server.Call("DllCanUnloadNow"));
        // No counter object is alive now, so the refusal that follows comes from the lock alone.
        factory->LockServer(TRUE);
        EXPECT_EQ(S_FALSE, server.Call("DllCanUnloadNow"));
        factory->LockServer(FALSE);
        EXPECT_EQ(S_OK, server.Call("DllCanUnloadNow"));
    }
    CoUninitialize();
}
} // namespace
