/*
 * Loads the probe library and checks that it and the test program each keep their own module
 * state: application object, instance handle, resource handle and caption. The fixture loads the
 * library before each test and frees it afterwards, and the tests reach into it through functions
 * looked up by name. The ModuleStateTest cases need no library: they switch states by hand, or
 * create an application object in the program itself.
 */
#include <afxwin.h>
#include <win32/module.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The cast is unchecked, so the caller has to give the exact signature of the export. A missing
// name is recorded as a failure, but null is still returned.
template <class Function>
Function Bind(HMODULE module, const char* name)
{
    const FARPROC address = GetProcAddress(module, name);
    EXPECT_NE(nullptr, address) << name;
    return reinterpret_cast<Function>(address);
}

// Kept in the program, so that it outlives the library whose unloading writes to it.
std::vector<std::string> exitEvents;
void RecordExit(const char* event)
{
    exitEvents.emplace_back(event);
}

class ModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        win32::observe::clearMessageBoxes();
        m_probe = LoadLibraryW(CString(MFC_PROBE_PATH));
        ASSERT_NE(nullptr, m_probe);
    }
    void TearDown() override
    {
        // The handle is null if loading failed or if the test has already freed the library.
        if (m_probe)
            FreeLibrary(m_probe);
    }

    HMODULE m_probe = nullptr;
};

TEST_F(ModuleTest, InitInstanceRunsAfterTheStaticObjects)
{
    const auto events = Bind<const char* (*)()>(m_probe, "probeEvents");
    // InitInstance comes last, after every static object of the library, including the one defined
    // after the application object.
    EXPECT_STREQ("before;app;after;init;", events());
}

TEST_F(ModuleTest, ExitInstanceRunsAtUnload)
{
    exitEvents.clear();
    Bind<void (*)(void (*)(const char*))>(m_probe, "probeSetExitRecorder")(&RecordExit);
    EXPECT_TRUE(FreeLibrary(m_probe));
    // Stops TearDown from freeing the library a second time.
    m_probe = nullptr;
    // The plain word "exit" also shows that AfxGetApp still found the application object during
    // unloading.
    EXPECT_EQ(std::vector<std::string>{"exit"}, exitEvents);
}

TEST_F(ModuleTest, EachModuleHasItsOwnInstanceAndResourceHandle)
{
    const auto appInstance = Bind<HINSTANCE (*)()>(m_probe, "probeAppInstance");
    const auto resourceHandle = Bind<HINSTANCE (*)()>(m_probe, "probeResourceHandle");
    const auto setResourceHandle = Bind<void (*)(HINSTANCE)>(m_probe, "probeSetResourceHandle");
    EXPECT_EQ(m_probe, appInstance());
    EXPECT_EQ(m_probe, resourceHandle());

    const HINSTANCE own = win32::thisModule();
    EXPECT_EQ(own, AfxGetInstanceHandle());
    EXPECT_EQ(own, AfxGetResourceHandle());
    EXPECT_EQ(nullptr, AfxGetApp()) << "this program has no application object";

    // Clearing the library's handle must not reach the program's handle, which is checked two
    // lines on.
    setResourceHandle(nullptr);
    EXPECT_EQ(nullptr, resourceHandle());
    EXPECT_EQ(own, AfxGetResourceHandle());
    setResourceHandle(m_probe);
}

TEST_F(ModuleTest, StringsComeFromTheCurrentResourceHandle)
{
    const auto loadString = Bind<BOOL (*)(UINT, wchar_t*, int)>(m_probe, "probeLoadString");
    wchar_t text[64];
    EXPECT_TRUE(loadString(100, text, 64));
    EXPECT_STREQ(L"Probe text", text);
    // The buffer still holds the text of string 100, so the empty result proves that a failed load
    // overwrites it.
    EXPECT_FALSE(loadString(101, text, 64));
    EXPECT_STREQ(L"", text);

    CString here;
    EXPECT_FALSE(here.LoadString(100)) << "this program has no string resources";
    const HINSTANCE own = AfxGetResourceHandle();
    // Strings are looked up in whatever module the handle names, so the program can borrow the
    // library's strings. The old handle has to be put back, since it outlasts this test.
    AfxSetResourceHandle(m_probe);
    EXPECT_TRUE(here.LoadString(100));
    EXPECT_EQ(here, L"Probe text");
    AfxSetResourceHandle(own);
}

TEST_F(ModuleTest, MessageBoxesCarryTheModulesApplicationName)
{
    // One box from a string id in the library, one from an exception without text, and one from
    // the program itself; they are recorded in that order.
    EXPECT_EQ(IDYES, Bind<int (*)(UINT)>(m_probe, "probeMessageBox")(100));
    EXPECT_EQ(IDOK, Bind<int (*)()>(m_probe, "probeReportError")());
    AfxMessageBox(L"Illegal Param DataType Defined");
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ(L"Probe text", boxes[0].text);
    EXPECT_EQ(L"Probe", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes[0].style);
    EXPECT_EQ(L"Probe file error", boxes[1].text) << "an error without text shows the string";
    EXPECT_EQ(L"Illegal Param DataType Defined", boxes[2].text);
    EXPECT_EQ(L"", boxes[2].caption) << "a module without application has no caption";
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes[2].style);
}

TEST(ModuleStateTest, ManageStateSwitchesAndRestores)
{
    AFX_MODULE_STATE* own = AfxGetStaticModuleState();
    const HINSTANCE ownResources = AfxGetResourceHandle();
    // Made-up handles that are only compared and never used to load anything.
    auto* fakeInstance = reinterpret_cast<HINSTANCE>(0x1000);
    auto* fakeResources = reinterpret_cast<HINSTANCE>(0x2000);
    AFX_MODULE_STATE other;
    other.m_hCurrentInstanceHandle = fakeInstance;
    other.m_hCurrentResourceHandle = fakeResources;
    {
        // The macro places a guard object in the block: the switch lasts until the closing brace,
        // which then restores the previous state.
        AFX_MANAGE_STATE(&other);
        EXPECT_EQ(&other, AfxGetModuleState());
        EXPECT_EQ(fakeInstance, AfxGetInstanceHandle());
        EXPECT_EQ(fakeResources, AfxGetResourceHandle());
        // Changes the state that is current now, so the new value goes into other and is still
        // there after the block ends.
        AfxSetResourceHandle(fakeInstance);
        {
            // Guards nest: the inner block returns to the program's own state, and its end brings
            // other back.
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            EXPECT_EQ(ownResources, AfxGetResourceHandle());
        }
        EXPECT_EQ(fakeInstance, AfxGetResourceHandle());
    }
    EXPECT_EQ(fakeInstance, other.m_hCurrentResourceHandle);
    EXPECT_EQ(own, AfxGetModuleState());
    EXPECT_EQ(ownResources, AfxGetResourceHandle());
    EXPECT_EQ(own, AfxGetAppModuleState());

    try
    {
        // The guard's destructor also runs while an exception unwinds the block, so a throw cannot
        // leave the wrong state current.
        AFX_MANAGE_STATE(&other);
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_EQ(own, AfxGetModuleState());
}

TEST(ModuleStateTest, ApplicationObjectRegistersWithItsModule)
{
    {
        // Constructing the object registers it with this module and destroying it removes it
        // again; the block ends its life before the last check.
        CWinApp app(L"Qelvane");
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_EQ(win32::thisModule(), app.m_hInstance);
        EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS(CWinApp)));
        win32::observe::clearMessageBoxes();
        AfxMessageBox(L"text");
        EXPECT_EQ(L"Qelvane", win32::observe::takeMessageBoxes().at(0).caption);
    }
    EXPECT_EQ(nullptr, AfxGetApp());
}
} // namespace
