// The control's property page as a frame shows it: made by its class from the registered
// library, titled and sized by its own resources, its window made, shown, moved and
// destroyed by the frame, and the frame's site and objects let go with the page.
#include <HeadlessTest.h>
#include <QuorelleLib.h>
#include <StagedLanguageModule.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>
#include <atlbase.h>
#include <objbase.h>
#include <proppage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using namespace qelvane::test;

// A frame's site that counts its references.
class Site : public IPropertyPageSite
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // COM expects the out pointer to be null when an interface is refused, so it is cleared
        // before the id is compared.
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IPropertyPageSite))
            return E_NOINTERFACE;
        *object = static_cast<IPropertyPageSite*>(this);
        AddRef();
        return S_OK;
    }
    // The counts are plain increments, and Release never deletes, because the site is a local
    // variable of the test and must outlive the page's reference.
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; }
    STDMETHODIMP OnStatusChange(DWORD) override { return S_OK; }
    STDMETHODIMP GetLocaleID(LCID* locale) override
    {
        *locale = 0;
        return S_OK;
    }
    STDMETHODIMP GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    // S_FALSE tells the page that the site did not handle the key message.
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

    // Starts at 1 for the test's own reference, so 2 means the page holds the site and 1 means it
    // has let go.
    ULONG m_refs = 1;
};

class PropertyPageTest : public HeadlessTest
{
protected:
    void SetUp() override
    {
        // S_OK, not S_FALSE, is required: the thread must not have COM initialised already.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        const auto module = m_folder.path() / "bin" / "quorelle.so";
        std::filesystem::create_directories(module.parent_path());
        // Three parent steps lead from the staged module's file to the folder that contains bin,
        // where the library to copy lies.
        std::filesystem::copy_file(StagedEnglishModule().parent_path().parent_path().parent_path() /
                                       "bin" / "quorelle.so",
                                   module);
        const HMODULE library = LoadLibraryW(module.wstring().c_str());
        ASSERT_NE(library, nullptr);
        const auto registerServer =
            reinterpret_cast<HRESULT (*)()>(GetProcAddress(library, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), S_OK);
        // The handle was needed only for registering; CoCreateInstance finds and loads the library
        // again through its class id.
        FreeLibrary(library);
        // The frame is visible from the start, because a page inside a hidden frame would never
        // count as visible.
        m_frame = CreateWindowExW(0, L"Static", L"frame", WS_POPUP | WS_VISIBLE, 10, 10, 600, 400,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_frame);
        // Runs after the test body, whose smart pointers have released their objects by then.
        CoUninitialize();
        HeadlessTest::TearDown();
    }

    // The frame has no children of its own, so its first child is the page's window, and null
    // means the page has none.
    HWND PageWindow() const { return GetWindow(m_frame, GW_CHILD); }

    TempPlatformRoot m_root;
    TempFolder m_folder{"quorelle-page"};
    HWND m_frame = nullptr;
};

TEST_F(PropertyPageTest, TheFrameShowsThePageAndItLetsGoOfWhatItWasGiven)
{
    CComPtr<IPropertyPage> page;
    ASSERT_EQ(CoCreateInstance(CLSID_QelresultPropPage, nullptr, CLSCTX_INPROC_SERVER,
                               __uuidof(IPropertyPage), reinterpret_cast<void**>(&page)),
              S_OK);

    PROPPAGEINFO info{};
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(info.cb, sizeof(PROPPAGEINFO));
    ASSERT_NE(info.pszTitle, nullptr);
    EXPECT_EQ(std::wstring(info.pszTitle), L"General");
    EXPECT_GT(info.size.cx, info.size.cy);
    EXPECT_GT(info.size.cy, 0);
    EXPECT_EQ(info.pszHelpFile, nullptr);
    // The title is allocated by the page with the COM task allocator, and the caller must free it.
    CoTaskMemFree(info.pszTitle);
    EXPECT_EQ(PageWindow(), nullptr) << "measuring leaves no window behind";

    Site site;
    ASSERT_EQ(page->SetPageSite(&site), S_OK);
    EXPECT_EQ(site.m_refs, 2u);
    CComPtr<IUnknown> object;
    // SetObjects needs nothing more than an IUnknown here, so a second instance of the page class
    // serves as the object.
    ASSERT_EQ(CoCreateInstance(CLSID_QelresultPropPage, nullptr, CLSCTX_INPROC_SERVER,
                               __uuidof(IUnknown), reinterpret_cast<void**>(&object)),
              S_OK);
    IUnknown* objects[] = {object};
    ASSERT_EQ(page->SetObjects(1, objects), S_OK);

    const RECT place{5, 6, 5 + info.size.cx, 6 + info.size.cy};
    ASSERT_EQ(page->Activate(m_frame, &place, FALSE), S_OK);
    const HWND window = PageWindow();
    ASSERT_NE(window, nullptr);
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, info.size.cx);
    EXPECT_EQ(rect.bottom - rect.top, info.size.cy);
    wchar_t text[128] = {};
    GetWindowTextW(GetWindow(window, GW_CHILD), text, 128);
    // rfind with position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(std::wstring(text).rfind(L"TODO: Place controls", 0), 0u);
    // An active page refuses a second activation until Deactivate has been called.
    EXPECT_EQ(page->Activate(m_frame, &place, FALSE), E_UNEXPECTED);

    ASSERT_EQ(page->Show(SW_SHOW), S_OK);
    EXPECT_TRUE(IsWindowVisible(window));
    const RECT moved{20, 30, 220, 130};
    ASSERT_EQ(page->Move(&moved), S_OK);
    GetWindowRect(window, &rect);
    // The width follows the new rectangle: 220 - 20 = 200.
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE) << "the page edits nothing";
    EXPECT_EQ(page->Apply(), S_OK);
    ASSERT_EQ(page->Show(SW_HIDE), S_OK);
    EXPECT_FALSE(IsWindowVisible(window));

    ASSERT_EQ(page->Deactivate(), S_OK);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(page->Show(SW_SHOW), E_UNEXPECTED);

    // The page holds the site and its objects until it goes.
    const ULONG objectRefs = object.p->AddRef() - 1;
    // Undoes the AddRef that was made only to read the count. Going through the raw pointer leaves
    // the smart pointer's own reference alone.
    object.p->Release();
    page.Release();
    EXPECT_EQ(site.m_refs, 1u);
    // Equal only if the page dropped exactly one reference. With one held by the test and one by
    // the page, objectRefs is 2; after the page goes 1 is left, and this AddRef returns 2 again.
    EXPECT_EQ(object.p->AddRef(), objectRefs);
    object.p->Release();
}
} // namespace
