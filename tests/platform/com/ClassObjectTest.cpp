/*
 * Takes COM activation through its whole path: a server's own export writes its registration, a
 * ProgID or CLSID is resolved from HKEY_CLASSES_ROOT, and an object is created from the module
 * recorded there. Whether a module is loaded is observed from outside with GetModuleHandleW, so
 * the tests can tell when live objects, locks or open initialisations hold a server and when it is
 * let go. The fixture keeps a TempPlatformRoot and one COM initialisation open around the test
 * body; the failure cases run through one parameterised test.
 */
#include "TestServers.h"

#include <atlbase.h>
#include <objbase.h>
#include <olectl.h>

#include "ClassesRoot.h"
#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace
{
std::wstring ServerPath(const char* name)
{
    return (std::filesystem::path(TEST_SERVER_FOLDER) / name).wstring();
}

const std::wstring kCounting = ServerPath("counting_server.so");
const std::wstring kFailing = ServerPath("failing_server.so");
const std::wstring kNoClassObject = ServerPath("no_class_object_server.so");

// Loads the module directly, not through COM, and drops that reference again, so a later IsLoaded
// tells what the COM runtime holds. A module that does not load and an export that is not there
// give different codes.
HRESULT CallExport(const std::wstring& module, const char* name)
{
    const HMODULE loaded = LoadLibraryW(module.c_str());
    if (loaded == nullptr)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    const auto function = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(loaded, name));
    const HRESULT hr = function != nullptr ? function() : E_NOTIMPL;
    // The export has returned by now; its code lives in the module and must not run after this.
    FreeLibrary(loaded);
    return hr;
}

// An assertion that fails here leaves only this function, and the calling test goes on. That is
// also why it returns void, which the ASSERT macros need.
void WriteClassesRoot(const std::wstring& key, LPCWSTR value)
{
    CRegKey root;
    // The empty subkey opens the root itself; SetKeyValue then creates the key below it and sets
    // its default value.
    ASSERT_EQ(ERROR_SUCCESS, root.Open(HKEY_CLASSES_ROOT, L""));
    ASSERT_EQ(ERROR_SUCCESS, root.SetKeyValue(key.c_str(), value));
}

// GetModuleHandleW takes no reference, so asking does not itself keep the module loaded.
bool IsLoaded(const std::wstring& module)
{
    return GetModuleHandleW(module.c_str()) != nullptr;
}

// When the ProgID cannot be resolved, its error is returned and the object pointer is not touched,
// so callers pass one that is already null.
HRESULT CreateByProgId(LPCOLESTR progId, IUnknown** object)
{
    CLSID clsid{};
    if (const HRESULT hr = CLSIDFromProgID(progId, &clsid); FAILED(hr))
        return hr;
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUnknown),
                            reinterpret_cast<void**>(object));
}

class ClassObjectTest : public testing::Test
{
protected:
    // m_root is constructed before this body runs and destroyed after the destructor's body, so
    // COM is initialised and uninitialised while the root exists. S_OK rather than S_FALSE also
    // shows that no earlier test left an initialisation open on this thread.
    ClassObjectTest() { EXPECT_EQ(S_OK, CoInitialize(nullptr)); }
    ~ClassObjectTest() override { CoUninitialize(); }

    qelvane::test::TempPlatformRoot m_root;
};

TEST_F(ClassObjectTest, CreatesByProgIdAndUnloadsTheServerOnceUnused)
{
    ASSERT_EQ(S_OK, CallExport(kCounting, "DllRegisterServer"));
    // Registration must leave nothing behind, or the later checks could not tell who loaded the
    // server.
    ASSERT_FALSE(IsLoaded(kCounting));
    for (LPCOLESTR progId : {kCounterProgId, kCounterIndependentProgId})
    {
        CLSID clsid{};
        ASSERT_EQ(S_OK, CLSIDFromProgID(progId, &clsid)) << progId;
        EXPECT_EQ(CLSID_Counter, clsid);
    }
    LPOLESTR progId = nullptr;
    // Two ProgIDs lead to the class, but the way back gives just one of them, kCounterProgId. The
    // returned string belongs to the caller and is freed with CoTaskMemFree.
    ASSERT_EQ(S_OK, ProgIDFromCLSID(CLSID_Counter, &progId));
    EXPECT_STREQ(kCounterProgId, progId);
    CoTaskMemFree(progId);

    CComPtr<ICounter> counter;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_Counter, nullptr, CLSCTX_INPROC_SERVER,
                                     __uuidof(ICounter), reinterpret_cast<void**>(&counter)));
    ASSERT_EQ(S_OK, counter->Add(2));
    LONG total = 0;
    ASSERT_EQ(S_OK, counter->GetTotal(&total));
    EXPECT_EQ(2, total);
    CComPtr<IUnknown> second;
    ASSERT_EQ(S_OK, CreateByProgId(kCounterIndependentProgId, &second));
    EXPECT_FALSE(second.IsEqualObject(counter)) << "each creation makes a new object";

    // Releasing an object does not unload its server; this call asks for that. It is made with
    // two, one and no objects alive, and only the last may unload the module.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsLoaded(kCounting)) << "objects of the server are alive";
    counter = nullptr;
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsLoaded(kCounting));
    second = nullptr;
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(kCounting));
}

TEST_F(ClassObjectTest, LockServerKeepsTheServerLoaded)
{
    ASSERT_EQ(S_OK, CallExport(kCounting, "DllRegisterServer"));
    CComPtr<IClassFactory> factory;
    ASSERT_EQ(S_OK, CoGetClassObject(CLSID_Counter, CLSCTX_INPROC_SERVER, nullptr,
                                     __uuidof(IClassFactory), reinterpret_cast<void**>(&factory)));
    ASSERT_EQ(S_OK, factory->LockServer(TRUE));
    CComPtr<IUnknown> outer;
    ASSERT_EQ(S_OK, CreateByProgId(kCounterProgId, &outer));
    CComPtr<IUnknown> aggregated;
    // A non-null outer object asks for aggregation. The interface asked for is IUnknown, the one
    // aggregation permits, so the refusal is not about the interface.
    EXPECT_EQ(
        CLASS_E_NOAGGREGATION,
        factory->CreateInstance(outer, __uuidof(IUnknown), reinterpret_cast<void**>(&aggregated)));
    // With this the last counter is gone, leaving the factory and its lock. Unloading is expected
    // only after the lock is undone and the factory released.
    outer = nullptr;
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsLoaded(kCounting));
    ASSERT_EQ(S_OK, factory->LockServer(FALSE));
    factory = nullptr;
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(kCounting));
}

// A version-independent ProgID without a class of its own names the current version.
TEST_F(ClassObjectTest, ProgIdFollowsItsCurrentVersion)
{
    ASSERT_EQ(S_OK, CallExport(kCounting, "DllRegisterServer"));
    // The alias gets no CLSID key, so the lookup has to go from QelvaneTest.Alias over CurVer to
    // kCounterProgId and from there to CLSID_Counter.
    WriteClassesRoot(L"QelvaneTest.Alias\\CurVer", kCounterProgId);
    CLSID clsid{};
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"QelvaneTest.Alias", &clsid));
    EXPECT_EQ(CLSID_Counter, clsid);
}

// One way for a creation to fail. The table is built before any test runs, so arrange is a
// function that the test calls once the fixture's root is in place.
struct LoadFailure
{
    const char* name;
    std::function<void()> arrange;
    LPCOLESTR progId;
    HRESULT expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadFailure.
void PrintTo(const LoadFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

// ClassObjectTest is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoadFailureTest : public ClassObjectTest, public testing::WithParamInterface<LoadFailure>
{
};

constexpr wchar_t kStrayClass[] = L"{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5EFF}";

// Leads the stray ProgID to kStrayClass. With an empty module no InprocServer32 key is written, so
// the ProgID resolves but the class has no server.
void RegisterStray(const std::wstring& module)
{
    WriteClassesRoot(L"QelvaneTest.Stray\\CLSID", kStrayClass);
    if (!module.empty())
        WriteClassesRoot(std::wstring(L"CLSID\\") + kStrayClass + L"\\InprocServer32",
                         module.c_str());
}

// Each way a creation can fail has its own result, and leaves nothing loaded.
TEST_P(LoadFailureTest, GivesItsOwnResult)
{
    GetParam().arrange();
    CComPtr<IUnknown> object;
    EXPECT_EQ(GetParam().expected, CreateByProgId(GetParam().progId, &object));
    EXPECT_EQ(nullptr, object);
    // Matters for the ModuleWithoutClassObject case, where the failed creation has to let go of
    // the module it tried.
    EXPECT_FALSE(IsLoaded(kNoClassObject));
}

// The cases follow a creation step by step: ProgID, server entry, module file, class object
// export, class, and last an error of the server's own, which must arrive unchanged as
// kFailingResult.
INSTANTIATE_TEST_SUITE_P(
    Failures, LoadFailureTest,
    testing::Values(
        LoadFailure{"UnregisteredProgId", [] {}, L"QelvaneTest.Nothing", CO_E_CLASSSTRING},
        LoadFailure{"ClassWithoutServer", [] { RegisterStray(L""); }, L"QelvaneTest.Stray",
                    REGDB_E_CLASSNOTREG},
        LoadFailure{"MissingModule", [] { RegisterStray(ServerPath("absent_server.so")); },
                    L"QelvaneTest.Stray", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        LoadFailure{"ModuleWithoutClassObject", [] { RegisterStray(kNoClassObject); },
                    L"QelvaneTest.Stray", CO_E_ERRORINDLL},
        LoadFailure{"ClassTheModuleLacks", [] { RegisterStray(kCounting); }, L"QelvaneTest.Stray",
                    CLASS_E_CLASSNOTAVAILABLE},
        LoadFailure{"FailingClassObject",
                    [] { ASSERT_EQ(S_OK, CallExport(kFailing, "DllRegisterServer")); },
                    kFailingProgId, kFailingResult}),
    [](const testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

// Does not use the fixture, whose constructor would already have initialised the thread.
TEST(ClassObjectRuntimeTest, NeedsAnInitialisedThreadAndUnloadsAtTheLastUninitialize)
{
    const qelvane::test::TempPlatformRoot root;
    ASSERT_EQ(S_OK, CallExport(kCounting, "DllRegisterServer"));
    CComPtr<IUnknown> object;
    EXPECT_EQ(CO_E_NOTINITIALIZED, CreateByProgId(kCounterProgId, &object));

    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_EQ(S_FALSE, CoInitialize(nullptr));
    ASSERT_EQ(S_OK, CreateByProgId(kCounterProgId, &object));
    // The object goes first, as its code is in the module that the last CoUninitialize unloads. No
    // CoFreeUnusedLibraries call is needed for that here.
    object = nullptr;
    CoUninitialize();
    EXPECT_TRUE(IsLoaded(kCounting)) << "one initialisation is still open";
    CoUninitialize();
    EXPECT_FALSE(IsLoaded(kCounting));
}
} // namespace
