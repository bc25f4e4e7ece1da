// What the engine hands out besides its pane: journal lines, help and the results dump.
#include "AddinInstallation.h"

#include <QELEngine.h>
#include <QELJournal.h>
#include <QELResultsDump.h>

#include <CQelRule.h>
#include <FileBytes.h>
#include <QELResultSet.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>
#include <afxwin.h>
#include <htmlhelp.h>
#include <vortell/HostControl.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// An engine runs against a simulated host here, and the tests compare its journal lines, help
// calls and results file with exact expected values. One fixture points the module's resources at
// the staged English module and leaves connecting to each test, because one of them needs an
// engine without a host. The other connects under the cookie of an installed add-in, so that the
// host can call the engine back for help. Both fixtures clear the recorded help calls before and
// after a test, since that record is not part of the fixture and would carry over.
std::filesystem::path StagedEnglishModule()
{
    // Without the variable the path becomes relative, "Lang/english/velmorra.so", and a module
    // that cannot be loaded from there is reported by the assertion in SetUp.
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    return std::filesystem::path(stage ? stage : "") / "Lang" / "english" / "velmorra.so";
}

// An engine connected to a fresh host; texts come from the staged English module.
class EngineOutputs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_language = LoadLibraryW(StagedEnglishModule().wstring().c_str());
        ASSERT_NE(m_language, nullptr);
        // The resource handle belongs to the current module state. TearDown switches to the same
        // state, so that the handle saved here goes back to where it came from.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        m_savedResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_language);
        win32::observe::clearHtmlHelpCalls();
    }
    void TearDown() override
    {
        // Still null when a test stopped before it created its engine. An engine that was created
        // but never connected also passes through the disconnect.
        if (m_engine != nullptr)
        {
            VARIANT_BOOL disconnected = VARIANT_FALSE;
            CComQIPtr<IVoAddin>(m_engine)->DisconnectFromHost(&disconnected);
            m_engine->Release();
        }
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        // The old handle goes back before the module is unloaded; in the other order the module
        // state would point at resources that are gone.
        AfxSetResourceHandle(m_savedResources);
        FreeLibrary(m_language);
        win32::observe::clearHtmlHelpCalls();
    }

    // Below revision 14 the engine adds nothing to the host and keeps the texts' source
    // as it is; it still takes the host's journal.
    void Connect(const wchar_t* revision)
    {
        ASSERT_EQ(vortell::CreateVortellHost(revision, L"english", &m_host), S_OK);
        m_control = vortell::GetHostControl(m_host);
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        // CreateInstance hands out an object with a count of zero. Without this reference the
        // temporary CComQIPtr of the connect call would bring the count back to zero on its
        // release and destroy the engine. TearDown gives the reference back.
        m_engine->AddRef();
        VARIANT_BOOL connected = VARIANT_FALSE;
        ASSERT_EQ(CComQIPtr<IVoAddin>(m_engine)->ConnectToHost(m_host, 4, &connected), S_OK);
    }

    // Calls the engine as a script would, by a name looked up at run time. The name is written in
    // lower case on purpose: the lookup has to succeed whatever the case.
    HRESULT SetPartTypeByName(const wchar_t* text)
    {
        CComQIPtr<IDispatch> dispatch(static_cast<IQELEngine*>(m_engine));
        // GetIDsOfNames takes writable strings, so the name lives in a wstring instead of a
        // literal.
        std::wstring name = L"setparttype";
        LPOLESTR names[] = {name.data()};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        CComVariant argument(text);
        // One positional argument and no named ones. The CComVariant owns the string made from the
        // text and keeps it alive until Invoke has returned.
        DISPPARAMS params{&argument, nullptr, 1, 0};
        return dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                nullptr);
    }

    // Returns just the lines written since the last call. With four lines seen and five in the
    // journal, the first four are erased, one is returned and m_journalSeen becomes 5. It needs
    // Connect first, and a journal that only grows.
    std::vector<std::wstring> TakeJournal()
    {
        auto lines = m_control->JournalLines();
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(m_journalSeen));
        m_journalSeen += lines.size();
        return lines;
    }

    qelvane::test::TempPlatformRoot m_root;
    HMODULE m_language = nullptr;
    HINSTANCE m_savedResources = nullptr;
    CComPtr<IVortell> m_host;
    vortell::HostControl* m_control = nullptr;
    CComObject<QELEngine>* m_engine = nullptr;
    std::size_t m_journalSeen = 0;
};

TEST_F(EngineOutputs, JournalLinesOfEveryKind)
{
    Connect(L"13.0.0");
    // Six calls give four lines: 5 and -1 are no known kinds and write nothing. As nothing was
    // taken from the journal before, the comparison also shows that connecting writes no line of
    // its own.
    for (const int kind :
         {kJournalStartQelvane, kJournalSettings, kJournalHelp, kJournalLogoOrLink, 5, -1})
        m_engine->WriteJournal(kind);
    EXPECT_EQ(TakeJournal(), (std::vector<std::wstring>{
                                 L"<QELVANE>CMD:OnStartQelvane </QELVANE>",
                                 L"<QELVANE>CMD:OnSettings </QELVANE>",
                                 L"<QELVANE>CMD:OnHelp </QELVANE>",
                                 L"<QELVANE>CMD:OnQelvaneLogoOrLink </QELVANE>",
                             }));
}

TEST_F(EngineOutputs, SetPartTypeChoosesTheRunLinesProcessInAnyCase)
{
    Connect(L"13.0.0");
    // Turned and prismatic parts share this line and differ in the part type alone, which the
    // machining lambda puts in place of the two characters %s.
    const std::wstring milled =
        L"\"<QELVANE>CMD:OnRun OPTION:PartType=%s OPTION:HoleDepthToDia=2.750000 "
        L"OPTION:HoleAreaPercent=75.000000 OPTION:ToolDepthToDia=3.000000 "
        L"OPTION:CornerRadius=0.500000 OPTION:LinearTol=0.250000 "
        L"OPTION:AngularTol=1.000000</QELVANE>\"";
    const std::wstring sheet =
        L"\"<QELVANE>CMD:OnRun OPTION:PartType=SheetMetal OPTION:HoleDiaToTckRatio=1.000000 "
        L"OPTION:SimpleHoleDistTckRatio=4.000000 OPTION:CounterSinkDistTckRatio=4.000000 "
        L"OPTION:CounterSinkSpacingTckRatio=8.000000 OPTION:SimpleHoleSpacingTckRatio=8.000000 "
        L"OPTION:MinimumBendRadius=5.000000</QELVANE>\"";
    const std::wstring moulded = L"\"<QELVANE>CMD:OnRun OPTION:PartType=InjectionMolding "
                                 L"OPTION:MinWallThickness=2.000000 "
                                 L"OPTION:MaxWallThickness=3.000000</QELVANE>\"";
    auto machining = [&](const wchar_t* type)
    {
        std::wstring line = milled;
        return line.replace(line.find(L"%s"), 2, type);
    };
    // The rows run in order on one engine, and the chosen process stays between them. "Milling"
    // and the empty text therefore expect the line of the row above; moving a row changes what
    // they have to expect.
    const struct
    {
        const wchar_t* text;
        std::wstring line;
    } cases[] = {
        {L"SHEETMETAL", sheet},
        {L"Milling", sheet}, // not one of the four texts: nothing changes
        {L"turn", machining(L"Turned")},
        {L"injectionmolding", moulded},
        {L"", moulded},
        {L"Mill", machining(L"Prismatic")},
        {L"InjectionMolding", moulded},
        {L"sheetmetal", sheet},
    };
    for (const auto& c : cases)
    {
        // A text that is not recognised still returns S_OK, so only the journal line written next
        // shows whether the process changed.
        EXPECT_EQ(SetPartTypeByName(c.text), S_OK);
        m_engine->WriteJournal(kJournalRun);
        EXPECT_EQ(TakeJournal(), std::vector<std::wstring>{c.line}) << c.line.size();
    }
}

TEST_F(EngineOutputs, RunLinesCarryTheirProcessesValuesInTheirOrder)
{
    // Seven different values, so that a swapped or skipped one shows in the text. The turned line
    // leaves out the fifth, going from 3.5 to 5.5; the sheet metal line uses the first six and the
    // moulding line the first two.
    const JournalRunValues values = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
    const struct
    {
        int turned, sheetMetal, moulded;
        const wchar_t* line;
    } cases[] = {
        {1, 0, 0,
         L"\"<QELVANE>CMD:OnRun OPTION:PartType=Turned OPTION:HoleDepthToDia=0.500000 "
         L"OPTION:HoleAreaPercent=1.500000 OPTION:ToolDepthToDia=2.500000 "
         L"OPTION:CornerRadius=3.500000 OPTION:LinearTol=5.500000 "
         L"OPTION:AngularTol=6.500000</QELVANE>\""},
        {0, 1, 0,
         L"\"<QELVANE>CMD:OnRun OPTION:PartType=SheetMetal OPTION:HoleDiaToTckRatio=0.500000 "
         L"OPTION:SimpleHoleDistTckRatio=1.500000 OPTION:CounterSinkDistTckRatio=2.500000 "
         L"OPTION:CounterSinkSpacingTckRatio=3.500000 "
         L"OPTION:SimpleHoleSpacingTckRatio=4.500000 "
         L"OPTION:MinimumBendRadius=5.500000</QELVANE>\""},
        {0, 0, 1,
         L"\"<QELVANE>CMD:OnRun OPTION:PartType=InjectionMolding "
         L"OPTION:MinWallThickness=0.500000 OPTION:MaxWallThickness=1.500000</QELVANE>\""},
        // The turned flag is read first, whatever else is set.
        {1, 1, 1,
         L"\"<QELVANE>CMD:OnRun OPTION:PartType=Turned OPTION:HoleDepthToDia=0.500000 "
         L"OPTION:HoleAreaPercent=1.500000 OPTION:ToolDepthToDia=2.500000 "
         L"OPTION:CornerRadius=3.500000 OPTION:LinearTol=5.500000 "
         L"OPTION:AngularTol=6.500000</QELVANE>\""},
    };
    // FormatJournalLine is called directly here, so the test itself switches to the module state
    // whose resources SetUp pointed at the English module.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    for (const auto& c : cases)
        EXPECT_EQ(FormatJournalLine(kJournalRun, c.turned, c.sheetMetal, c.moulded, values),
                  CString(c.line));
}

TEST_F(EngineOutputs, NoJournalWithoutTheHostsJournalInterface)
{
    // Connect is left out on purpose. There is no host journal to read then, so for WriteJournal
    // the test shows only that the call returns.
    ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
    m_engine->AddRef();
    m_engine->WriteJournal(kJournalHelp);
    m_engine->ShowHelp();
    EXPECT_TRUE(win32::observe::takeHtmlHelpCalls().empty()) << "no host: no help either";
}

TEST_F(EngineOutputs, ResultsDumpLiesBesideTheActivePart)
{
    Connect(L"13.0.0");
    CQelRule rule(CString(L"Flat Bottom Holes"));
    QELResultSet set(&rule);
    set.add(nullptr);
    // The same call is made before and after a part is opened: the target path comes from the
    // active part, and without one the dump fails.
    EXPECT_EQ(m_engine->DumpResults({&set}), E_FAIL) << "no active part";

    qelvane::test::TempFolder folder("dump-beside-part");
    // Two dots in the name, because only the last extension may be replaced: "block.rev2.json"
    // gives "block.rev2.QELResult" and not "block.QELResult".
    const auto part = folder.path() / "block.rev2.json";
    std::filesystem::copy_file(QELVANE_BLOCK_PART, part);
    CComPtr<IModelDoc2> document;
    ASSERT_EQ(m_host->OpenPart(part.wstring().c_str(), &document), S_OK);
    ASSERT_EQ(m_engine->DumpResults({&set}), S_OK);
    // The expected bytes come from ResultsDumpText itself, so this checks the place of the file
    // and that the text arrives unchanged, not the format of the text.
    EXPECT_EQ(qelvane::test::FileBytes(folder.path() / "block.rev2.QELResult"),
              ResultsDumpText({&set}));
}
// The host gives cookies to the add-ins it loads: this engine takes over the installed
// add-in's cookie, so that the host calls its help callback back by name.
class HelpThroughHost : public halcyra::test::AddinInstallation
{
protected:
    void SetUp() override
    {
        AddinInstallation::SetUp();
        win32::observe::clearHtmlHelpCalls();
        Register();
        StartHost(L"34.0.0");
        // The add-in has to be registered before the host starts, as the cookie is read from the
        // host's list of loaded add-ins. With an empty list at(0) throws.
        m_cookie = m_control->Addins().at(0).cookie;
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        m_engine->AddRef();
        VARIANT_BOOL connected = VARIANT_FALSE;
        ASSERT_EQ(CComQIPtr<IVoAddin>(m_engine)->ConnectToHost(m_host, m_cookie, &connected), S_OK);
    }
    void TearDown() override
    {
        VARIANT_BOOL disconnected = VARIANT_FALSE;
        CComQIPtr<IVoAddin>(m_engine)->DisconnectFromHost(&disconnected);
        // The engine is disconnected and released while the host still exists; the base class
        // takes its installation down last.
        m_engine->Release();
        win32::observe::clearHtmlHelpCalls();
        AddinInstallation::TearDown();
    }

    LONG m_cookie = 0;
    CComObject<QELEngine>* m_engine = nullptr;
};

TEST_F(HelpThroughHost, HostFirstAndHtmlHelpWhenTheHostLeavesIt)
{
    const std::wstring helpFile = std::wstring(m_engine->LanguageFolder()) + L"/Qelvane.chm";
    // Each row sets how the host answers the help command. When it calls back, the engine's
    // callback opens topic 207; when it declines or fails, the engine opens the help file itself
    // without a topic.
    const struct
    {
        vortell::HelpCommandAnswer answer;
        UINT command;
        DWORD_PTR data;
    } cases[] = {
        // The host calls the engine's help callback by the name in the texts, with topic 207.
        {vortell::HelpCommandAnswer::CallBack, HH_HELP_CONTEXT, 207},
        {vortell::HelpCommandAnswer::Decline, HH_DISPLAY_TOPIC, 0},
        {vortell::HelpCommandAnswer::Fail, HH_DISPLAY_TOPIC, 0},
    };
    for (const auto& c : cases)
    {
        m_control->SetHelpCommandAnswer(c.answer);
        m_engine->ShowHelp();
        const auto calls = win32::observe::takeHtmlHelpCalls();
        // Exactly one call in each round: help must not open twice when the host calls back, nor
        // stay closed when it refuses.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].owner, GetDesktopWindow());
        EXPECT_EQ(calls[0].file, helpFile);
        EXPECT_EQ(calls[0].command, c.command);
        EXPECT_EQ(calls[0].data, c.data);
    }
    const auto commands = m_control->HelpCommands();
    // Three commands for three rows, so the host is asked first each time, even after it declined.
    // The cookie travels as decimal text beside the name of the callback.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].texts,
              (std::vector<std::wstring>{L"1", helpFile, L"207", L"", std::to_wstring(m_cookie),
                                         L"HelpErrCallback"}));
}

} // namespace
