// Add-ins that cannot be loaded: each gives its own result and the host goes on, loading
// the add-ins that work.
#include "AddinInstallation.h"

#include <Halcyra.h>
#include <TestServers.h>
#include <atlbase.h>

namespace halcyra::test
{
namespace
{
// Sets up add-ins that break at different stages, from an unknown ProgID to an object without the
// needed interface, and checks the result the host gives for each. Some are written into the
// registry by hand, because registering them through their own module would fail. The tests then
// show that a working add-in still loads, and that modules loaded by path report a status and
// connect when first asked for.
const std::filesystem::path kServers = TEST_SERVER_FOLDER;

// Writes a ProgID and its class by hand, as a broken installation may leave them.
void RegisterByHand(const std::wstring& progId, const std::wstring& clsid,
                    const std::filesystem::path& server)
{
    CRegKey root;
    ASSERT_EQ(root.Open(HKEY_CLASSES_ROOT, L""), ERROR_SUCCESS);
    ASSERT_EQ(root.SetKeyValue((progId + L"\\CLSID").c_str(), clsid.c_str()), ERROR_SUCCESS);
    ASSERT_EQ(root.SetKeyValue((L"CLSID\\" + clsid + L"\\InprocServer32").c_str(),
                               server.wstring().c_str()),
              ERROR_SUCCESS);
}

using AddinLoadingFailure = AddinInstallation;

TEST_F(AddinLoadingFailure, EachBrokenAddinHasItsOwnResultAndTheHostGoesOn)
{
    RegisterByHand(L"QelvaneTest.Missing.1", L"{0B7C4E51-9A2D-4F36-8E15-C2D3A4B5E601}",
                   m_folder.path() / "gone" / "missing.so");
    RegisterByHand(L"QelvaneTest.NoClassObject.1", L"{0B7C4E51-9A2D-4F36-8E15-C2D3A4B5E602}",
                   kServers / "no_class_object_server.so");
    // This server registers without error; its failure comes only when the host loads it.
    ASSERT_EQ(vortell::RegisterAddin((kServers / "failing_server.so").wstring(), kFailingProgId),
              S_OK);
    ASSERT_EQ(vortell::RegisterAddin((kServers / "counting_server.so").wstring(), kCounterProgId),
              S_OK);
    Register();
    // The host is created here directly, because StartHost would load every registered add-in at
    // once and the records would no longer follow the order of the cases.
    ASSERT_EQ(vortell::CreateVortellHost(L"34.1.0", L"english", &m_host), S_OK);
    m_control = vortell::GetHostControl(m_host);

    const struct
    {
        const wchar_t* progId;
        HRESULT result;
    } cases[] = {
        {L"QelvaneTest.NotRegistered.1", CO_E_CLASSSTRING},
        {L"QelvaneTest.Missing.1", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        {L"QelvaneTest.NoClassObject.1", CO_E_ERRORINDLL},
        {kFailingProgId, kFailingResult},
        {kCounterProgId, E_NOINTERFACE},
    };
    std::vector<std::wstring> descriptions;
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_control->LoadAddin(c.progId), c.result)
            << std::filesystem::path(c.progId).string();
        descriptions.push_back(vortell::DescribeAddinResult(c.result));
    }
    // std::unique only finds equal neighbours, so the texts are sorted first. If it returns the
    // old end, no two results share a description.
    std::sort(descriptions.begin(), descriptions.end());
    EXPECT_EQ(std::unique(descriptions.begin(), descriptions.end()), descriptions.end())
        << "two failures read the same";

    // The host still loads the add-in that works, and its records keep every failure.
    EXPECT_EQ(m_control->LoadAddin(kEngineProgId), S_OK);
    const auto addins = m_control->Addins();
    // Failed loads are recorded too: five cases and the working add-in make six records, in the
    // order of loading.
    ASSERT_EQ(addins.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(addins[i].result, cases[i].result);
        EXPECT_FALSE(addins[i].connected);
    }
    EXPECT_TRUE(addins.back().connected);
    EXPECT_EQ(m_control->MenuItems().size(), 1u);
}

TEST_F(AddinLoadingFailure, RegisteringAModuleThatCannotRegisterFails)
{
    EXPECT_EQ(vortell::RegisterAddin((m_folder.path() / "missing.so").wstring(), kEngineProgId),
              HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(vortell::RegisterAddin((kServers / "no_class_object_server.so").wstring(),
                                     L"QelvaneTest.NoClassObject.1"),
              CO_E_ERRORINDLL);
    // A failed registration must not leave the add-in on the host's list.
    EXPECT_TRUE(vortell::RegisteredAddins().empty());
}

TEST_F(AddinLoadingFailure, ModulesLoadedByPathGiveTheirStatus)
{
    // Nothing has been registered, so the host starts without add-ins and those seen later come
    // from modules loaded by path.
    StartHost(L"34.1.0");
    const struct
    {
        std::filesystem::path path;
        LONG status;
    } cases[] = {
        {m_folder.path() / "missing.so", voAddinModuleMissing},
        {kServers / "no_class_object_server.so", voAddinModuleNotServer},
        {m_module, voAddinModuleLoaded},
    };
    for (const auto& c : cases)
    {
        // Starts at a value that is none of the expected ones, so a call that leaves it unset is
        // noticed. The call itself returns S_OK even for a missing file; the outcome is in the
        // status.
        LONG status = -1;
        EXPECT_EQ(m_host->LoadAddinModule(CComBSTR(c.path.wstring().c_str()), &status), S_OK);
        EXPECT_EQ(status, c.status) << c.path;
    }

    // The add-in of a module loaded by path is made and connected when it is asked for,
    // once.
    wchar_t clsid[CHARS_IN_GUID];
    StringFromGUID2(CLSID_QELEngine, clsid, CHARS_IN_GUID);
    CComPtr<IDispatch> addin;
    EXPECT_EQ(m_host->GetAddinObject(CComBSTR(clsid), &addin), S_OK);
    CComPtr<IDispatch> again;
    EXPECT_EQ(m_host->GetAddinObject(CComBSTR(clsid), &again), S_OK);
    // Compares the identity of the objects, so a second instance of the same class would fail
    // here.
    EXPECT_TRUE(addin.IsEqualObject(again));
    ASSERT_EQ(m_control->Addins().size(), 1u);
    EXPECT_TRUE(m_control->Addins()[0].connected);
    EXPECT_EQ(m_control->MenuItems().size(), 1u);
    CComPtr<IDispatch> unknownClass;
    // A well-formed identifier of an unknown class and a text that is no identifier must give
    // different errors.
    EXPECT_EQ(
        m_host->GetAddinObject(CComBSTR(L"{0B7C4E51-9A2D-4F36-8E15-C2D3A4B5E6FF}"), &unknownClass),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(m_host->GetAddinObject(CComBSTR(L"not a class"), &unknownClass), CO_E_CLASSSTRING);
}
} // namespace
} // namespace halcyra::test
