// The add-in's automation interface as a script reaches it: the installed add-in's object,
// its methods by name through IDispatch.
#include "AddinInstallation.h"

#include <Halcyra.h>
#include <htmlhelp.h>
#include <win32/observe.h>
#include <winuser.h>

namespace halcyra::test
{
namespace
{
// Calls the connected add-in the way a script does: a name is turned into an identifier, and the
// call goes through IDispatch with variants. SetUp registers the add-in, starts a host and takes
// the engine object from it; message boxes and help calls are recorded, not looked for on screen.
// The records are shared by the process, so they are cleared before and after each test. TearDown
// gives the engine back before the base class unloads the add-ins and closes COM.
class Automation : public AddinInstallation
{
protected:
    void SetUp() override
    {
        AddinInstallation::SetUp();
        win32::observe::clearHtmlHelpCalls();
        win32::observe::clearMessageBoxes();
        Register();
        StartHost(L"34.0.0");
        wchar_t classId[40] = {};
        StringFromGUID2(CLSID_QELEngine, classId, 40);
        ASSERT_EQ(m_host->GetAddinObject(CComBSTR(classId), &m_engine), S_OK);
    }
    void TearDown() override
    {
        m_engine.Release();
        win32::observe::clearHtmlHelpCalls();
        win32::observe::clearMessageBoxes();
        AddinInstallation::TearDown();
    }

    DISPID IdOf(const wchar_t* name)
    {
        std::wstring member = name;
        // GetIDsOfNames takes pointers to writable text, so the name is copied first.
        LPOLESTR names[] = {member.data()};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(m_engine->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << member.size();
        return id;
    }

    // Calls a method by name with its arguments given first argument first.
    HRESULT Call(const wchar_t* name, std::vector<CComVariant> arguments = {})
    {
        // DISPPARAMS holds arguments last first. For the help callback, 5, other.chm, the topic
        // and t.htm are passed with t.htm at index 0 and 5 at index 3.
        std::reverse(arguments.begin(), arguments.end());
        DISPPARAMS params{arguments.empty() ? nullptr : arguments.data(), nullptr,
                          static_cast<UINT>(arguments.size()), 0};
        CComVariant result;
        UINT argError = 0;
        return m_engine->Invoke(IdOf(name), IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr,
                                &argError);
    }

    std::wstring HelpFile() const
    {
        return (m_folder.path() / "Lang" / "english" / "Qelvane.chm").wstring();
    }

    CComPtr<IDispatch> m_engine;
};

TEST_F(Automation, TheElevenMethodsAnswerTheirNamesInAnyCase)
{
    const wchar_t* names[] = {
        L"InvokeValidator", L"displaypmp",    L"StartConfigurator",     L"INVOKEHELP",
        L"InvokeAbout",     L"InvokeOptions", L"ModifyModelViewForQEL", L"RestoreModelView",
        L"startqelvane",    L"SetPartType",   L"HelpErrCallback"};
    // Identifiers start at 1 and the array at 0, so INVOKEHELP at index 3 must answer 4. The mixed
    // case of the names shows that case does not matter.
    for (DISPID id = 1; id <= 11; ++id)
        EXPECT_EQ(IdOf(names[id - 1]), id);
}

TEST_F(Automation, AboutOptionsAndTheHelpNotice)
{
    EXPECT_EQ(Call(L"InvokeAbout"), S_OK);
    EXPECT_EQ(Call(L"InvokeOptions"), S_FALSE);
    // Taking the records also empties them, so the single box expected below can only come from
    // InvokeHelp.
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());

    EXPECT_EQ(Call(L"InvokeHelp"), S_OK);
    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].text, L"The help document is yet to be integrated. WIP");
    EXPECT_EQ(boxes[0].caption, L"Qelvane");
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(win32::observe::takeHtmlHelpCalls().empty());
}

TEST_F(Automation, HelpCallbackOpensTheHelpFileAtTheTopicOrItsDefault)
{
    // Only topic 0 opens the default page. A negative topic is still passed as a context, widened
    // with its sign: -3 becomes the largest pointer-sized value less 2.
    const struct
    {
        LONG topic;
        UINT command;
        DWORD_PTR data;
    } cases[] = {{0, HH_DISPLAY_TOPIC, 0},
                 {207, HH_HELP_CONTEXT, 207},
                 {-3, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(-3)}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Call(L"HelpErrCallback", {CComVariant(LONG{5}), CComVariant(L"other.chm"),
                                            CComVariant(c.topic), CComVariant(L"t.htm")}),
                  S_OK);
        const auto calls = win32::observe::takeHtmlHelpCalls();
        ASSERT_EQ(calls.size(), 1u) << c.topic;
        EXPECT_EQ(calls[0].owner, GetDesktopWindow());
        EXPECT_EQ(calls[0].file, HelpFile()) << "the other arguments are not used";
        EXPECT_EQ(calls[0].command, c.command);
        EXPECT_EQ(calls[0].data, c.data);
    }
    // One argument where the method takes four is refused by the count.
    EXPECT_EQ(Call(L"HelpErrCallback", {CComVariant(L"one")}), DISP_E_BADPARAMCOUNT);
}
} // namespace
} // namespace halcyra::test
