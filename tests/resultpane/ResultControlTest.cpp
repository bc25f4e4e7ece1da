// The result pane control as the host meets it: a private installation of
// bin/quorelle.so with its language modules, registered in the test's own registry,
// created by ProgID in a task pane of the stand-in host and called by dispatch
// identifier.
#include "ResultEventSink.h"

#include <CCommonRegSetting.h>
#include <ClassesRoot.h>
#include <HeadlessTest.h>
#include <StagedLanguageModule.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>

#include <VoPublished.h>
#include <atlbase.h>
#include <commctrl.h>
#include <objbase.h>
#include <objidl.h>
#include <ocidl.h>
#include <oleidl.h>
#include <uidriver/WindowTreeDump.h>
#include <vortell/HostControl.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace
{
using namespace qelvane::test;

std::wstring GuidText(REFGUID guid)
{
    // CHARS_IN_GUID counts the braces and the terminating null, so the text always fits.
    wchar_t text[CHARS_IN_GUID];
    StringFromGUID2(guid, text, CHARS_IN_GUID);
    return text;
}

// A stream holding bytes, positioned at its start.
CComPtr<IStream> StreamOf(const std::vector<BYTE>& bytes)
{
    CComPtr<IStream> stream;
    // TRUE hands the memory block to the stream, which frees it on its last release; the caller
    // has only the pointer to keep.
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    // Writing leaves the position behind the last byte; without the seek a reader would find the
    // stream at its end.
    stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
    return stream;
}

// What an object saves, byte by byte.
std::vector<BYTE> SavedBytes(IPersistStreamInit* persist)
{
    CComPtr<IStream> stream = StreamOf({});
    EXPECT_EQ(persist->Save(stream, TRUE), S_OK);
    ULARGE_INTEGER end{};
    // A move by zero from the current position reports that position. The stream started empty, so
    // it equals the number of bytes Save wrote.
    stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &end);
    std::vector<BYTE> bytes(static_cast<std::size_t>(end.QuadPart));
    // Back to the start, because the position just measured is the end of what is to be read.
    stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    EXPECT_EQ(read, bytes.size());
    return bytes;
}

// Version 16.0 of the control's properties as a stream holds it.
const std::vector<BYTE> kVersion16 = {0x00, 0x00, 0x10, 0x00};

// Each test gets its own install folder with bin and Lang below it, and a host. The control is not
// made in SetUp: a test first arranges modules and settings, then calls createControl, since the
// language is chosen when the control is created.
class ResultControlTest : public HeadlessTest
{
protected:
    void SetUp() override
    {
        // S_FALSE would mean that COM was already initialised on this thread, so the exact
        // comparison also catches a missing CoUninitialize from an earlier test.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        m_module = m_folder.path() / "bin" / "quorelle.so";
        std::filesystem::create_directories(m_module.parent_path());
        // Three steps up from the staged language module lead to the root that holds bin beside
        // the language folders.
        std::filesystem::copy_file(StagedEnglishModule().parent_path().parent_path().parent_path() /
                                       "bin" / "quorelle.so",
                                   m_module);
        installLanguage("english");
        ASSERT_EQ(vortell::CreateVortellHost(L"26.0.0", L"english", &m_host), S_OK);
    }

    // Goes from the user to the provider: the sink, the control's two references, the view, the
    // host, and COM last, because no interface pointer may be released after CoUninitialize.
    // Releasing an empty CComPtr does nothing, so tests may have let go of some of these already.
    void TearDown() override
    {
        m_sink.unadvise();
        m_dispatch.Release();
        m_control.Release();
        if (m_view != nullptr)
            m_view->DeleteView();
        m_view.Release();
        m_host.Release();
        CoUninitialize();
        HeadlessTest::TearDown();
    }

    // Copies the English module under any language name, so installed languages differ only by
    // their path. copy_file throws when the target exists, so a language can be installed once per
    // test.
    void installLanguage(const std::string& language)
    {
        const auto folder = m_folder.path() / "Lang" / language;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(StagedEnglishModule(), folder / "velmorra.so");
    }

    // Saves the name exactly as given, including its case, which the language test relies on.
    static void setCurrentLanguage(const wchar_t* language)
    {
        CCommonRegSetting settings;
        settings.SetStringValue(L"CurrentLanguage", language);
        ASSERT_TRUE(settings.Save());
    }

    // Runs one of the module's registration exports.
    HRESULT selfRegister(const char* exportName)
    {
        const HMODULE module = LoadLibraryW(m_module.wstring().c_str());
        if (module == nullptr)
            return E_FAIL;
        const auto function = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, exportName));
        const HRESULT hr = function != nullptr ? function() : E_FAIL;
        // Gives back the reference LoadLibraryW took. If it were kept, the module would stay in
        // the process and the checks that it is unloaded would fail.
        FreeLibrary(module);
        return hr;
    }

    // Registers the module and has a new task pane of the host create the control.
    void createControl()
    {
        // Must come before AddControl, which finds the class through the ProgID in the registry.
        // May run several times in one test, provided the view and both control pointers were
        // released before: the calls below write straight into them.
        ASSERT_EQ(selfRegister("DllRegisterServer"), S_OK);
        ASSERT_EQ(m_host->CreateTaskpaneView(CComBSTR(L"qelvane_pane.bmp"), CComBSTR(L"Qelvane"),
                                             &m_view),
                  S_OK);
        ASSERT_EQ(m_view->AddControl(CComBSTR(kQuorelleControlProgId), CComBSTR(L""), &m_control),
                  S_OK);
        // An ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_NE(m_control, nullptr);
        ASSERT_EQ(
            m_control->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(&m_dispatch.p)),
            S_OK);
    }

    // Null when there is no control, when it has no in-place interface, or when it has no window.
    HWND controlWindow() const
    {
        CComQIPtr<IOleInPlaceObject> inPlace(m_control);
        HWND window = nullptr;
        if (inPlace != nullptr)
            inPlace->GetWindow(&window);
        return window;
    }

    // The dialog is the first child of the control's window. With no such child the result is
    // null, which is how the test without language modules recognises an empty pane.
    HWND paneDialog() const { return GetWindow(controlWindow(), GW_CHILD); }

    // Calls a method by dispatch identifier; the result as the control gave it.
    CComVariant call(DISPID id, std::vector<CComVariant> arguments = {}, HRESULT expected = S_OK)
    {
        // DISPPARAMS lists arguments last first: call(8, {2, 1}) passes 1 at index 0 and 2 at
        // index 1. The copies are plain VARIANTs that clear nothing, so the arguments vector stays
        // the owner and must outlive the call.
        std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
        DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                          static_cast<UINT>(reversed.size()), 0};
        // Frees whatever the method returned when it goes out of scope.
        CComVariant result;
        UINT argError = 0;
        EXPECT_EQ(m_dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr,
                                     &argError),
                  expected);
        return result;
    }

    // A handle the control gave out, which must be a VT_I4.
    HWND handleFrom(const CComVariant& value) const
    {
        EXPECT_EQ(value.vt, VT_I4);
        // A window handle has 32 significant bits, so it fits a VT_I4; the cast through INT_PTR
        // widens it again with its sign.
        return reinterpret_cast<HWND>(static_cast<INT_PTR>(value.lVal));
    }

    // Reads a view number from a method that answers through a by-reference argument.
    LONG viewOut(DISPID id)
    {
        // No valid view, so a method that writes nothing is told apart from one that answers view
        // 0.
        LONG view = -1;
        CComVariant reference;
        reference.vt = VT_I4 | VT_BYREF;
        reference.plVal = &view;
        call(id, {reference});
        return view;
    }

    bool languageLoaded(const std::string& language) const
    {
        // Asked by full path, because every language module has the same file name.
        // GetModuleHandleW adds no reference, so asking does not keep the module loaded.
        const auto path = m_folder.path() / "Lang" / language / "velmorra.so";
        return GetModuleHandleW(path.wstring().c_str()) != nullptr;
    }

    TempPlatformRoot m_root;
    TempFolder m_folder{"quorelle-install"};
    std::filesystem::path m_module;
    CComPtr<IVortell> m_host;
    CComPtr<IVoTaskpaneView> m_view;
    CComPtr<IUnknown> m_control;
    // A second reference to the same object as m_control; the control can go only after both are
    // released.
    CComPtr<IDispatch> m_dispatch;
    ResultEventSink m_sink;
};

TEST_F(ResultControlTest, RegistrationWritesAndRemovesTheControlPageAndTypeLibraryKeys)
{
    // The key names are built from the compiled identifiers, so registry and headers are checked
    // against each other.
    const std::wstring control = L"CLSID\\" + GuidText(CLSID_QELResultCtrl);
    const std::wstring page = L"CLSID\\" + GuidText(CLSID_QelresultPropPage);
    const std::wstring library = L"TypeLib\\" + GuidText(LIBID_QUORELLELib) + L"\\10.0";
    ASSERT_EQ(selfRegister("DllRegisterServer"), S_OK);

    EXPECT_EQ(classesRootText(std::wstring(kQuorelleControlProgId) + L"\\CLSID"),
              GuidText(CLSID_QELResultCtrl));
    EXPECT_EQ(classesRootText(control), L"Quorelle Control");
    EXPECT_EQ(classesRootText(control + L"\\ProgID"), kQuorelleControlProgId);
    EXPECT_EQ(classesRootText(control + L"\\InprocServer32"), m_module.wstring());
    // Fits the single-threaded apartment that CoInitialize sets up, so the control is created
    // directly on the test's thread without a proxy.
    EXPECT_EQ(classesRootText(control + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(classesRootText(control + L"\\MiscStatus\\1"), L"131473");
    EXPECT_EQ(classesRootText(control + L"\\TypeLib"), GuidText(LIBID_QUORELLELib));
    EXPECT_EQ(classesRootText(control + L"\\Version"), L"16.0");
    EXPECT_EQ(classesRootText(control + L"\\ToolboxBitmap32"), m_module.wstring() + L", 3");
    EXPECT_TRUE(classesRootKeyExists(control + L"\\Control"));
    EXPECT_EQ(classesRootText(page), L"Quorelle Property Page");
    EXPECT_EQ(classesRootText(page + L"\\InprocServer32"), m_module.wstring());
    // The version is written in hexadecimal: 16.0 is "10.0".
    EXPECT_TRUE(classesRootKeyExists(library));

    // Only the top keys are checked, as a key that is gone can have no subkeys left.
    ASSERT_EQ(selfRegister("DllUnregisterServer"), S_OK);
    EXPECT_FALSE(classesRootKeyExists(kQuorelleControlProgId));
    EXPECT_FALSE(classesRootKeyExists(control));
    EXPECT_FALSE(classesRootKeyExists(page));
    EXPECT_FALSE(classesRootKeyExists(library));
}

TEST_F(ResultControlTest, TheHostCreatesTheControlByProgIdAsAChildOfItsPane)
{
    createControl();
    const auto panes = vortell::GetHostControl(m_host)->TaskpaneViews();
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_TRUE(panes[0].controlActive);
    EXPECT_EQ(panes[0].tooltip, L"Qelvane");
    ASSERT_NE(controlWindow(), nullptr);
    EXPECT_EQ(GetParent(controlWindow()), panes[0].window);
    EXPECT_NE(paneDialog(), nullptr);
    // The dialog's first child has an identifier, so the dialog was filled with controls and is
    // not just an empty window.
    EXPECT_EQ(GetDlgCtrlID(GetWindow(paneDialog(), GW_CHILD)) != 0, true);
}

// The control stores no properties of its own, only their version; the host starts
// each control from a new state.
TEST_F(ResultControlTest, TheHostsControlIsNewAndSavesOnlyItsPropertiesVersion)
{
    createControl();
    CComQIPtr<IPersistStreamInit> persist(m_control);
    ASSERT_NE(persist, nullptr);
    // The host has already given the control its state, and that is allowed once, so both ways of
    // doing it again are refused.
    EXPECT_EQ(persist->InitNew(), E_UNEXPECTED);
    EXPECT_EQ(persist->Load(StreamOf(kVersion16)), E_UNEXPECTED);
    CLSID clsid{};
    CLSID registered{};
    // The expected class comes from the registry, the way the host finds it, and not from the
    // constant.
    ASSERT_EQ(CLSIDFromProgID(kQuorelleControlProgId, &registered), S_OK);
    ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, registered);
    // S_FALSE is a success code that means "not changed", so it has to be compared exactly.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    ULARGE_INTEGER size{};
    ASSERT_EQ(persist->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, kVersion16.size());
    EXPECT_EQ(SavedBytes(persist), kVersion16);
}

TEST_F(ResultControlTest, AnOlderStateLoadsAndSavesAsTheCurrentVersionAndAShortOneIsRefused)
{
    ASSERT_EQ(selfRegister("DllRegisterServer"), S_OK);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kQuorelleControlProgId, &clsid), S_OK);
    // Creates the control through COM without a host, so no state has been loaded or reset and the
    // test can do it itself.
    const auto newControl = [&clsid]
    {
        CComPtr<IPersistStreamInit> persist;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                   __uuidof(IPersistStreamInit),
                                   reinterpret_cast<void**>(&persist.p)),
                  S_OK);
        return persist;
    };

    const CComPtr<IPersistStreamInit> older = newControl();
    ASSERT_NE(older, nullptr);
    // Read as a little-endian number the bytes are 0x000F0000, with 15 in the high word where the
    // current version has 0x10, which is 16. Saving afterwards writes 16, not the version that was
    // loaded.
    ASSERT_EQ(older->Load(StreamOf({0x00, 0x00, 0x0F, 0x00})), S_OK);
    EXPECT_EQ(SavedBytes(older), kVersion16);

    const CComPtr<IPersistStreamInit> truncated = newControl();
    ASSERT_NE(truncated, nullptr);
    // Two bytes cannot fill the four-byte version, so the read fails.
    EXPECT_EQ(truncated->Load(StreamOf({0x00, 0x00})), STG_E_READFAULT);
    // Refused, the control is still new: it can be loaded or reset once.
    EXPECT_EQ(truncated->InitNew(), S_OK);
    EXPECT_EQ(SavedBytes(truncated), kVersion16);
}

TEST_F(ResultControlTest, ThePropertiesVerbShowsThePropertyPageInAFrameOwnedByThePane)
{
    createControl();
    CComQIPtr<ISpecifyPropertyPages> specify(m_control);
    ASSERT_NE(specify, nullptr);
    CAUUID pages{};
    ASSERT_EQ(specify->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.cElems, 1u);
    EXPECT_EQ(pages.pElems[0], CLSID_QelresultPropPage);
    // GetPages allocates the array with the COM task allocator and leaves it to the caller to
    // free.
    CoTaskMemFree(pages.pElems);

    const HWND pane = vortell::GetHostControl(m_host)->TaskpaneViews()[0].window;
    std::wstring frame;
    // Starts true, so the check for a disabled pane also fails if the callback never runs.
    bool paneEnabled = true;
    // Has to be set up before DoVerb, which returns only after the modal frame is closed. The
    // callback looks at the open frame and then presses Cancel to end it.
    m_driver.whenIdle(
        [&](HWND active)
        {
            frame = uidriver::dumpWindowTree(active);
            paneEnabled = IsWindowEnabled(pane) != FALSE;
            m_driver.click(GetDlgItem(active, IDCANCEL));
        });
    CComQIPtr<IOleObject> object(m_control);
    // No site and no parent window are passed, so the control itself has to find the pane that the
    // frame disables.
    EXPECT_EQ(object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, nullptr, nullptr), S_OK);

    EXPECT_NE(frame.find(L"\"Quorelle Control Properties\""), std::wstring::npos) << frame;
    EXPECT_NE(frame.find(L"TODO: Place controls to manipulate properties of Quorelle Control"),
              std::wstring::npos)
        << frame;
    EXPECT_FALSE(paneEnabled);
    EXPECT_TRUE(IsWindowEnabled(pane));
    // The control is whole after its frame closed.
    EXPECT_NE(paneDialog(), nullptr);
}

TEST_F(ResultControlTest, AControlThatIsNotRegisteredIsRefused)
{
    ASSERT_EQ(m_host->CreateTaskpaneView(CComBSTR(L""), CComBSTR(L"Qelvane"), &m_view), S_OK);
    // A value that is not null, to show that a refused call clears the output. It is a raw pointer
    // because a CComPtr would try to release it.
    IUnknown* control = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(m_view->AddControl(CComBSTR(kQuorelleControlProgId), CComBSTR(L""), &control),
              CO_E_CLASSSTRING);
    EXPECT_EQ(control, nullptr);
}

TEST_F(ResultControlTest, HandlesByDispatchIdentifierReachTheDialogsWindows)
{
    createControl();
    // Pairs each dispatch identifier with the dialog control whose window it must return.
    const struct
    {
        DISPID id;
        int control;
    } getters[] = {{1, 6002}, {3, 201}, {4, 6009}, {7, 204}, {9, 218}, {10, 222}, {11, 7007}};
    for (const auto& getter : getters)
    {
        SCOPED_TRACE(getter.id);
        const HWND handle = handleFrom(call(getter.id));
        EXPECT_NE(handle, nullptr);
        EXPECT_EQ(handle, GetDlgItem(paneDialog(), getter.control));
    }
    // Identifier 2 succeeds and still answers a VT_I4, but its value is zero.
    EXPECT_EQ(handleFrom(call(2)), nullptr);

    // An identifier that is not answered gives a zero handle with S_OK, not an error. The last row
    // shows that the sign is not dropped: 7090 is answered, -7090 is not.
    const struct
    {
        LONG argument;
        bool answered;
    } params[] = {{7090, true},  {7095, true},  {7067, true}, {7154, true},  {7099, true},
                  {7073, false}, {7088, false}, {0, false},   {-7090, false}};
    for (const auto& param : params)
    {
        SCOPED_TRACE(param.argument);
        const HWND handle = handleFrom(call(14, {CComVariant(param.argument)}));
        EXPECT_EQ(handle, param.answered ? GetDlgItem(paneDialog(), param.argument) : nullptr);
    }
}

TEST_F(ResultControlTest, ViewsAreSwitchedAndReportedThroughDispatch)
{
    createControl();
    // The rows run on one control, each from the state the row before left. Asking for view 1
    // twice keeps the previous view at 0, while a second call for view 2 or 3 makes it its own
    // previous view. Views 4 and -1 answer zero and leave both numbers at 3.
    const struct
    {
        LONG view;
        // Picks which handle is answered: for view 2, index 0 gives 7016 and index 1 gives 7065.
        LONG index;
        int answer; // control id, 0 for no handle
        LONG active;
        LONG previous;
    } steps[] = {
        {1, 1, 7016, 1, 0}, {1, 1, 7016, 1, 0}, {2, 0, 7016, 2, 1},
        {2, 1, 7065, 2, 2}, {3, 1, 7007, 3, 2}, {3, 0, 7016, 3, 3},
        {4, 1, 0, 3, 3},    {-1, 0, 0, 3, 3},   {0, 1, 7016, 0, 3},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.view) + "/" + std::to_string(step.index));
        const HWND handle = handleFrom(call(8, {CComVariant(step.view), CComVariant(step.index)}));
        EXPECT_EQ(handle, step.answer != 0 ? GetDlgItem(paneDialog(), step.answer) : nullptr);
        EXPECT_EQ(viewOut(12), step.active);
        EXPECT_EQ(viewOut(13), step.previous);
    }
    // Reads the style bit and not IsWindowVisible, which would also need every parent to be
    // visible, and this test never shows the pane.
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(paneDialog(), 7150), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(ResultControlTest, ClearingTheResultViewEmptiesTreeAndDescription)
{
    createControl();
    const HWND tree = handleFrom(call(1));
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    // An array and not a literal, because pszText points to writable text.
    wchar_t text[] = L"Finding";
    insert.item.pszText = text;
    ASSERT_NE(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)), 0);
    SetWindowTextW(handleFrom(call(4)), L"A description");

    // The tree and the description each held something before this call, so the zeros below are
    // its effect.
    call(6);
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(GetWindowTextLengthW(handleFrom(call(4))), 0);
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(paneDialog(), 7062), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(ResultControlTest, MembersAnswerTheirNamesAndRefuseWrongArguments)
{
    createControl();
    for (const wchar_t* name : {L"GetTreeHandle", L"setqelvaneview", L"GetSettingParamHandle",
                                L"OnBufferSwapNotify", L"AboutBox"})
    {
        // GetIDsOfNames takes pointers to non-const text, though it only reads the names.
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = 0;
        EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << name;
    }
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"Run")};
    DISPID id = 0;
    EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // Identifier 8 takes a view and an index; with one argument it must be refused before it does
    // anything.
    call(8, {CComVariant(LONG{1})}, DISP_E_BADPARAMCOUNT);
    call(99, {}, DISP_E_MEMBERNOTFOUND);
}

TEST_F(ResultControlTest, TheRecordedLanguagesModuleIsLoadedAndAnUnknownOneFallsBack)
{
    // From here english and french are installed and no other language, so each other recorded
    // name has to end at english.
    installLanguage("french");
    const struct
    {
        const wchar_t* recorded; // null: no value at all
        const char* loaded;
        const char* notLoaded;
    } cases[] = {
        {L"french", "french", "english"},
        {L"French", "english", "french"},
        {L"German", "english", "french"},
        {nullptr, "english", "french"},
        // Installed without its module: the english one rather than an empty pane.
        {L"german", "english", "french"},
    };
    // Each round creates a control, looks at the loaded module and takes everything down again, so
    // that the next round chooses its language afresh.
    for (const auto& language : cases)
    {
        SCOPED_TRACE(language.recorded ? language.recorded : L"(none)");
        // The null case deletes the whole key, because the rounds before it have saved a value
        // there.
        if (language.recorded != nullptr)
            setCurrentLanguage(language.recorded);
        else
            RegDeleteKeyW(HKEY_CURRENT_USER,
                          L"Software\\Vortell\\Vortell 2026\\Qelvane\\CommonSettings");
        createControl();
        EXPECT_TRUE(languageLoaded(language.loaded));
        EXPECT_FALSE(languageLoaded(language.notLoaded));
        EXPECT_NE(handleFrom(call(1)), nullptr);
        // Both references and the view must go before COM can unload the module.
        m_dispatch.Release();
        m_control.Release();
        m_view->DeleteView();
        m_view.Release();
        // Asks COM to unload modules that no longer hold objects; releasing the last pointer alone
        // does not unload them.
        CoFreeUnusedLibraries();
        // Ends the test if the module is still there, since the next round would then not start
        // from a fresh load.
        ASSERT_EQ(GetModuleHandleW(m_module.wstring().c_str()), nullptr);
        // The control's module must have given back the language module it loaded.
        EXPECT_FALSE(languageLoaded(language.loaded));
    }
}

TEST_F(ResultControlTest, WithoutALanguageModuleThePaneIsEmptyAndEveryHandleIsZero)
{
    // Removes the english module too, so there is nothing to fall back on.
    std::filesystem::remove_all(m_folder.path() / "Lang");
    createControl();
    EXPECT_EQ(paneDialog(), nullptr);
    for (const DISPID id : {1, 3, 4, 7, 9, 10, 11})
        EXPECT_EQ(handleFrom(call(id)), nullptr) << id;
    EXPECT_EQ(handleFrom(call(14, {CComVariant(LONG{7090})})), nullptr);
    EXPECT_EQ(handleFrom(call(8, {CComVariant(LONG{2}), CComVariant(LONG{1})})), nullptr);
    // These two have no handle to answer; they must still return S_OK without a dialog, which call
    // checks by default.
    call(6);
    call(15);
    EXPECT_EQ(viewOut(12), 0);
    EXPECT_EQ(viewOut(13), 0);
}

TEST_F(ResultControlTest, EnterConfirmsOnlyTheMachiningEdits)
{
    createControl();
    ASSERT_TRUE(m_sink.advise(m_control));
    vortell::HostControl* host = vortell::GetHostControl(m_host);
    // Gives the host first look at each message, as its own message loop would, so that Enter
    // takes the route through the control's key handling.
    m_driver.setPreTranslate([host](MSG& message) { return host->PreTranslateMessage(&message); });
    m_view->ShowView();
    call(8, {CComVariant(LONG{1}), CComVariant(LONG{1})});
    const HWND dialog = paneDialog();
    for (const int edit : {7094, 7072, 7111, 7154})
    {
        SCOPED_TRACE(edit);
        // Checks the radio button that belongs to the edit: 7097 for 7111, 7151 for 7154, and 7067
        // for the two machining edits.
        CheckRadioButton(dialog, 7067, 7151, edit == 7111 ? 7097 : edit == 7154 ? 7151 : 7067);
        // CheckRadioButton only sets the marks and sends no click, so the view is asked for again
        // before the edit gets the focus.
        call(8, {CComVariant(LONG{1}), CComVariant(LONG{1})});
        SetFocus(GetDlgItem(dialog, edit));
        // Lets the events of the focus change arrive now, so that the clear below removes them.
        m_driver.pump();
        // Leaving the previous edit confirms that one; Enter keeps the focus where it is.
        m_sink.m_heard.clear();
        m_driver.press(VK_RETURN);
        const bool machining = edit == 7094 || edit == 7072;
        std::vector<HeardEvent> expected;
        if (machining)
            expected.push_back({13, {VT_I4}, {edit}});
        // Enter may cause other events too; only the confirmation, identifier 13, is compared. For
        // the edits outside machining the expected list stays empty.
        std::erase_if(m_sink.m_heard, [](const HeardEvent& e) { return e.id != 13; });
        EXPECT_EQ(m_sink.m_heard, expected);
    }
}

// Counts the mouse moves a window receives.
int s_movesReceived = 0;
// The button's own procedure, to which countingMoves passes every message on.
WNDPROC s_buttonProcedure = nullptr;

LRESULT CALLBACK countingMoves(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
        ++s_movesReceived;
    return CallWindowProcW(s_buttonProcedure, window, message, wParam, lParam);
}

// Counts the messages the hook chain hands on emptied.
int s_emptied = 0;

LRESULT CALLBACK countingEmptied(int code, WPARAM wParam, LPARAM lParam)
{
    // Only removed messages count, as one that is peeked at and left in the queue passes the hook
    // again later.
    if (code >= 0 && wParam == PM_REMOVE && reinterpret_cast<MSG*>(lParam)->message == 0)
        ++s_emptied;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ResultControlTest, EachControlHasOneMessageHookUntilItsWindowGoes)
{
    // The test's own hook, installed first: the controls' hooks run before it.
    const HHOOK own =
        SetWindowsHookExW(WH_GETMESSAGE, countingEmptied, nullptr, GetCurrentThreadId());
    ASSERT_NE(own, nullptr);
    // Taken after the test's own hook is in place, so that one is part of the count until the end.
    const std::size_t before = user::headless::hookCount(WH_GETMESSAGE);

    createControl();
    EXPECT_EQ(user::headless::hookCount(WH_GETMESSAGE), before + 1);
    CComPtr<IVoTaskpaneView> secondView;
    CComPtr<IUnknown> second;
    ASSERT_EQ(m_host->CreateTaskpaneView(CComBSTR(L""), CComBSTR(L"Second"), &secondView), S_OK);
    ASSERT_EQ(secondView->AddControl(CComBSTR(kQuorelleControlProgId), CComBSTR(L""), &second),
              S_OK);
    EXPECT_EQ(user::headless::hookCount(WH_GETMESSAGE), before + 2);
    m_view->ShowView();
    secondView->ShowView();
    const auto panes = vortell::GetHostControl(m_host)->TaskpaneViews();
    ASSERT_EQ(panes.size(), 2u);
    // Moves the second pane 400 pixels to the right, so it does not cover the button the mouse
    // moves over.
    SetWindowPos(panes[1].window, nullptr, 400, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    // A mouse move over the pane is pre-translated once (the dialog hands it to the
    // settings button itself) and the loop is left an empty message.
    const HWND run = GetDlgItem(paneDialog(), 218);
    // Replaces the button's procedure to see what really reaches it, while the hook counts what
    // the loop is left with.
    s_buttonProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(run, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingMoves)));
    s_movesReceived = 0;
    s_emptied = 0;
    m_driver.moveMouse(run, POINT{2, 2});
    m_driver.moveMouse(run, POINT{4, 4});
    m_driver.pump();
    // Two controls have hooks now, yet two moves arrive as two: the second control's hook must not
    // deliver them again.
    EXPECT_EQ(s_movesReceived, 2);
    EXPECT_EQ(s_emptied, 2);

    // The view and the last reference both go before the count is read; only the first control's
    // hook may remain, and it must still work.
    secondView->DeleteView();
    second.Release();
    EXPECT_EQ(user::headless::hookCount(WH_GETMESSAGE), before + 1);
    s_movesReceived = 0;
    s_emptied = 0;
    m_driver.moveMouse(run, POINT{6, 6});
    m_driver.pump();
    EXPECT_EQ(s_movesReceived, 1);
    EXPECT_EQ(s_emptied, 1);

    m_dispatch.Release();
    m_control.Release();
    m_view->DeleteView();
    // Back to the count that still includes the test's own hook, which is why that one is removed
    // only afterwards.
    EXPECT_EQ(user::headless::hookCount(WH_GETMESSAGE), before);
    UnhookWindowsHookEx(own);
}

TEST_F(ResultControlTest, DeletingThePaneFromInsideTheControlsEventIsSafe)
{
    // The count before any control exists; every round has to return to it.
    const std::size_t hooks = user::headless::hookCount(WH_GETMESSAGE);
    vortell::HostControl* host = vortell::GetHostControl(m_host);
    m_driver.setPreTranslate([host](MSG& message) { return host->PreTranslateMessage(&message); });
    const struct
    {
        const char* name;
        // The event during which the pane is deleted.
        DISPID event;
        std::function<void(uidriver::Driver&, HWND dialog)> act;
    } triggers[] = {
        {"Enter in a machining edit (the control's own key handling)", 13,
         [](uidriver::Driver& driver, HWND) { driver.press(VK_RETURN); }},
        {"the close button (a dialog notification)", 6,
         [](uidriver::Driver& driver, HWND dialog) { driver.click(GetDlgItem(dialog, 206)); }},
    };
    for (const auto& trigger : triggers)
    {
        SCOPED_TRACE(trigger.name);
        createControl();
        ASSERT_TRUE(m_sink.advise(m_control));
        m_view->ShowView();
        call(8, {CComVariant(LONG{1}), CComVariant(LONG{1})});
        const HWND dialog = paneDialog();
        // Puts the focus in a machining edit, the kind that answers Enter with event 13.
        SetFocus(GetDlgItem(dialog, 7094));
        m_driver.pump();
        m_sink.m_heard.clear();
        // As the add-in closes its pane from the close button's event.
        m_sink.m_action = [this, event = trigger.event](DISPID id)
        {
            // Other events can come first, such as the edit losing the focus when the close button
            // is clicked, and must not delete the pane.
            if (id != event)
                return;
            m_sink.m_action = nullptr;
            // From here the control loses its sink, both references and its view while its own
            // code is still on the call stack, waiting for the event to return.
            m_sink.unadvise();
            m_dispatch.Release();
            m_control.Release();
            m_view->DeleteView();
            m_view.Release();
        };
        trigger.act(m_driver, dialog);
        // Handles what the trigger left in the queue, so that late messages meet a pane that is
        // already gone.
        m_driver.pump();

        ASSERT_FALSE(m_sink.m_heard.empty());
        // The last event and not the first, since a focus event may precede the close event; after
        // it the sink is disconnected and hears no more.
        EXPECT_EQ(m_sink.m_heard.back().id, trigger.event);
        EXPECT_EQ(m_view, nullptr);
        EXPECT_TRUE(host->TaskpaneViews().empty());
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(user::headless::hookCount(WH_GETMESSAGE), hooks);
        CoFreeUnusedLibraries();
        // The module can be unloaded only if no object is left, so this shows that the interrupted
        // call kept no reference behind.
        EXPECT_EQ(GetModuleHandleW(m_module.wstring().c_str()), nullptr);
    }
}
} // namespace
