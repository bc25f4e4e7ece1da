// The add-in as the host loads it: through the registry by ProgID, then only through its
// interfaces.
#include "AddinInstallation.h"

#include <ClassesRoot.h>
#include <vortell/HostDiagnostics.h>

#include <algorithm>

namespace halcyra::test
{
namespace
{
using vortell::MenuItemRecord;

// Checks the add-in against the registry and the host's own records: what connecting adds (a menu
// item, a callback, an event sink), what disconnecting takes away and what registration writes.
// Apart from the registration round trip, a test registers the module, starts a host with a chosen
// revision and perhaps a language, then reads the records. Registration must come first, because
// StartHost loads the registered add-ins at once. The unloading tests also look at the module
// handle and the live object count, so that a reference kept too long shows up.
struct RevisionCase
{
    const wchar_t* revision;
    bool connected;
};

class RevisionTable : public AddinInstallation, public ::testing::WithParamInterface<RevisionCase>
{
};

TEST_P(RevisionTable, ConnectsFromMajorRevision14WithItsMenuItemAndCallbacks)
{
    const RevisionCase& c = GetParam();
    Register();
    StartHost(c.revision);

    const auto addins = m_control->Addins();
    ASSERT_EQ(addins.size(), 1u);
    EXPECT_EQ(addins[0].progId, kEngineProgId);
    // A refused revision still loads with S_OK; the connected flag is what tells refusal from
    // success.
    EXPECT_EQ(addins[0].result, S_OK) << vortell::DescribeAddinResult(addins[0].result);
    EXPECT_EQ(addins[0].connected, c.connected);

    const auto items = m_control->MenuItems();
    const auto callbacks = m_control->Callbacks();
    // A refused add-in must leave no trace in the host. The early return also keeps the code below
    // from indexing an empty list.
    if (!c.connected)
    {
        EXPECT_TRUE(items.empty());
        EXPECT_TRUE(callbacks.empty());
        EXPECT_EQ(m_control->ApplicationEventSinks(), 0u);
        return;
    }
    ASSERT_EQ(items.size(), 1u);
    const MenuItemRecord& item = items[0];
    EXPECT_EQ(item.documentKind, voDocumentPart);
    EXPECT_EQ(item.menu, L"Tools");
    EXPECT_EQ(item.text, L"&Qelvane...");
    // The menu item, the callback record and the add-in's own record must share one cookie, which
    // ties them to the same add-in.
    EXPECT_EQ(item.cookie, addins[0].cookie);
    EXPECT_EQ(item.callback, L"StartQelvane");
    EXPECT_EQ(item.updateCallback, L"");
    EXPECT_EQ(item.hint, L"Qelvane");
    // The bitmap is expected beside the installed module, so the path is built from this test's
    // copy and not from the staged build.
    EXPECT_EQ(item.bitmap, (m_module.parent_path() / "qelvane_menu.bmp").wstring());

    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0].cookie, addins[0].cookie);
    // The module handle keeps its full width: it is the module's address.
    EXPECT_EQ(callbacks[0].module,
              reinterpret_cast<LONGLONG>(GetModuleHandleW(m_module.wstring().c_str())));
    EXPECT_EQ(m_control->ApplicationEventSinks(), 1u);
}

// 13.9.9 and 14.0.0 stand on either side of the limit: high minor numbers do not make up for a
// major number below 14.
INSTANTIATE_TEST_SUITE_P(Revisions, RevisionTable,
                         ::testing::Values(RevisionCase{L"13.0.0", false},
                                           RevisionCase{L"13.9.9", false},
                                           RevisionCase{L"14.0.0", true},
                                           RevisionCase{L"33.2.1", true},
                                           RevisionCase{L"34.1.0", true}),
                         [](const ::testing::TestParamInfo<RevisionCase>& info)
                         {
                             // Test names may hold only letters, digits and underscores, so dots
                             // are replaced: 14.0.0 becomes Revision14_0_0. The narrowing cast is
                             // enough because the revisions hold only digits and dots.
                             std::string name = "Revision";
                             for (const wchar_t* c = info.param.revision; *c != 0; ++c)
                                 name += *c == L'.' ? '_' : static_cast<char>(*c);
                             return name;
                         });

using AddinConnection = AddinInstallation;

TEST_F(AddinConnection, DisconnectRemovesTheMenuItemUnadvisesAndLeavesNothingAlive)
{
    // Counted before the host exists, so the comparison at the end covers the host's own objects
    // as well as what the add-in held.
    const LONG hostObjectsAtStart = VortellLiveObjectCount();
    Register();
    StartHost(L"34.1.0");
    ASSERT_TRUE(m_control->Addins().at(0).connected);
    // Without this check the later test for an unloaded module would also pass if it had never
    // been loaded.
    ASSERT_TRUE(ModuleLoaded(m_module));

    // Unloads while the host still lives, so that its records can be read afterwards. StopHost
    // unloads once more, which must then change nothing.
    m_control->UnloadAddins();
    EXPECT_TRUE(m_control->MenuItems().empty());
    EXPECT_EQ(m_control->ApplicationEventSinks(), 0u);
    EXPECT_TRUE(m_control->Callbacks().empty());
    // Every object of the add-in is gone, so the runtime could unload its module.
    EXPECT_FALSE(ModuleLoaded(m_module));

    StopHost();
    EXPECT_EQ(VortellLiveObjectCount(), hostObjectsAtStart);
}

// An add-in that refuses has already been created, so its module is in memory and its object must
// be let go just like a connected one.
TEST_F(AddinConnection, RefusedConnectionIsStillDisconnectedAndReleased)
{
    const LONG hostObjectsAtStart = VortellLiveObjectCount();
    Register();
    StartHost(L"13.0.0");
    m_control->UnloadAddins();
    EXPECT_FALSE(ModuleLoaded(m_module));
    StopHost();
    EXPECT_EQ(VortellLiveObjectCount(), hostObjectsAtStart);
}

TEST_F(AddinConnection, MenuItemCarriesTheHostsLocalizedMenuName)
{
    Register();
    // The same item sits under Tools in an English host; here its menu must be named in the host's
    // language.
    StartHost(L"26.0.0", L"french");
    const auto items = m_control->MenuItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].menu, L"Outils");
    m_control->UnloadAddins();
    EXPECT_TRUE(m_control->MenuItems().empty());
}

TEST_F(AddinConnection, LanguageModuleComesFromTheHostsLanguageFolder)
{
    Register();
    StartHost(L"26.0.0", L"french");
    // The french folder holds a copy of the English module, so only the path of the loaded module
    // shows which folder was chosen.
    EXPECT_TRUE(ModuleLoaded(m_folder.path() / "Lang" / "french" / "velmorra.so"));
}

TEST_F(AddinConnection, MissingLanguageFolderFallsBackToEnglish)
{
    Register();
    // SetUp installs english and french only, so there is no german folder to load from.
    StartHost(L"26.0.0", L"german");
    EXPECT_TRUE(ModuleLoaded(m_folder.path() / "Lang" / "english" / "velmorra.so"));
}

TEST_F(AddinConnection, MenuItemCallsItsCallbackByNameOnTheAddin)
{
    Register();
    StartHost(L"26.0.0");
    // The callback reaches the engine by name: with no result pane control registered here,
    // the engine's pane has no control and the command fails; an item that is not there is
    // refused before any call.
    EXPECT_EQ(m_control->ChooseMenuItem(voDocumentPart, L"Qelvane...@Tools"), E_FAIL);
    EXPECT_EQ(m_control->ChooseMenuItem(voDocumentPart, L"Other...@Tools"), E_INVALIDARG);
}

// The hole-size dialogs' templates name the grid's window class, which the add-in module
// registers as it loads.
TEST_F(AddinConnection, LoadingTheAddinStartsTheGridLibrary)
{
    WNDCLASSW gridClass{};
    // The class must be unknown before the add-in loads, or finding it afterwards would prove
    // nothing.
    EXPECT_FALSE(GetClassInfoW(nullptr, L"OrvicadeGrid", &gridClass));
    Register();
    StartHost(L"26.0.0");
    EXPECT_TRUE(GetClassInfoW(nullptr, L"OrvicadeGrid", &gridClass));
}

TEST_F(AddinConnection, JournalIsTheHostsAndTheAddinConnectsWithoutDocuments)
{
    Register();
    StartHost(L"26.0.0");
    EXPECT_TRUE(m_control->Addins().at(0).connected);
    EXPECT_TRUE(m_control->JournalLines().empty());
}

// Registration writes what the host's creation reads; a second registration changes
// nothing; unregistration removes it all.
TEST_F(AddinConnection, RegistrationRoundTrip)
{
    using qelvane::test::classesRootLines;
    using qelvane::test::classesRootText;
    // Starting from an empty registry lets the end of the test compare the complete list of what
    // is left.
    ASSERT_TRUE(classesRootLines().empty());
    Register();
    // Kept for comparison after the second registration, which must give exactly the same lines.
    const auto lines = classesRootLines();

    const auto clsid = classesRootText(L"Halcyra.QELEngine.1\\CLSID");
    ASSERT_TRUE(clsid);
    EXPECT_EQ(classesRootText(L"Halcyra.QELEngine\\CLSID"), clsid);
    EXPECT_EQ(classesRootText(L"Halcyra.QELEngine\\CurVer"), L"Halcyra.QELEngine.1");
    // The class key is built from the identifier that registration wrote, so the ProgID and the
    // class entries are shown to belong together.
    const std::wstring classKey = L"CLSID\\" + *clsid;
    EXPECT_EQ(classesRootText(classKey + L"\\InprocServer32"), m_module.wstring());
    EXPECT_EQ(classesRootText(classKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_TRUE(qelvane::test::classesRootKeyExists(classKey + L"\\Programmable"));
    EXPECT_TRUE(classesRootText(classKey + L"\\TypeLib"));

    // Every class, and the page's own ProgID values under its registry keys.
    for (const wchar_t* progId : {L"Halcyra.PMPage", L"Halcyra.Part", L"Halcyra.Assembly",
                                  L"Halcyra.TaskPane", L"Halcyra.DocView"})
    {
        const auto classId = classesRootText(std::wstring(progId) + L".1\\CLSID");
        // The name goes through a path because a narrow test stream does not print wide text.
        ASSERT_TRUE(classId) << std::filesystem::path(progId);
        EXPECT_EQ(classesRootText(std::wstring(progId) + L"\\CurVer"),
                  std::wstring(progId) + L".1");
        EXPECT_EQ(classesRootText(L"CLSID\\" + *classId + L"\\InprocServer32"), m_module.wstring());
    }
    // The page is looked up as Halcyra.PMPage.1, while the values under its class key read
    // Halcyra.AddinPMPage; the two names differ and each is checked where it stands.
    const auto pageClass = classesRootText(L"Halcyra.PMPage.1\\CLSID");
    EXPECT_EQ(classesRootText(L"CLSID\\" + *pageClass + L"\\ProgID"), L"Halcyra.AddinPMPage.1");
    EXPECT_EQ(classesRootText(L"CLSID\\" + *pageClass + L"\\VersionIndependentProgID"),
              L"Halcyra.AddinPMPage");
    // Version numbers of type libraries are hexadecimal: 34 is "22".
    const auto typeLibrary = classesRootLines(L"TypeLib");
    // The version key follows the library's identifier in the line, so the search is for the
    // ending and not for a whole line.
    EXPECT_TRUE(std::any_of(typeLibrary.begin(), typeLibrary.end(),
                            [](const std::wstring& line) {
                                return line.find(L"\\22.0: @=Qelvane 2026 TypeLibrary") !=
                                       std::wstring::npos;
                            }));
    EXPECT_EQ(vortell::RegisteredAddins(), std::vector<std::wstring>{kEngineProgId});

    Register();
    EXPECT_EQ(classesRootLines(), lines);
    EXPECT_EQ(vortell::RegisteredAddins(), std::vector<std::wstring>{kEngineProgId});

    EXPECT_EQ(vortell::UnregisterAddin(m_module.wstring(), kEngineProgId), S_OK);
    // Only the empty keys that hold every server's entries stay.
    EXPECT_EQ(classesRootLines(), (std::vector<std::wstring>{L"CLSID", L"Interface", L"TypeLib"}));
    EXPECT_TRUE(vortell::RegisteredAddins().empty());
    // The module was loaded for the registration calls only.
    EXPECT_FALSE(ModuleLoaded(m_module));
}
} // namespace
} // namespace halcyra::test
