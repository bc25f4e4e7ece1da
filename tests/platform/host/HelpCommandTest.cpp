// The host's help command for add-ins: what it takes, what it records and how it answers.
// Carrying it out through an add-in's callback is shown with the add-in's own tests.
#include <atlbase.h>
#include <oleauto.h>
#include <vortell/HostControl.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A VARIANT holding an array of texts; nullptr entries stay null.
CComVariant TextArray(const std::vector<const wchar_t*>& texts)
{
    // The array's lower bound is 0, so the loop index serves directly as the element index.
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i)
    {
        BSTR text = texts[i] ? SysAllocString(texts[i]) : nullptr;
        // SafeArrayPutElement stores its own copy of the string, so the one made here is freed
        // right after. SysFreeString accepts null.
        SafeArrayPutElement(array, &i, text);
        SysFreeString(text);
    }
    // The variant takes over the array and destroys it when it is cleared, so the array is not
    // destroyed here.
    CComVariant value;
    value.vt = VT_ARRAY | VT_BSTR;
    value.parray = array;
    return value;
}

TEST(HostHelpCommand, RecordsTheSixTextsAndAnswersAsSet)
{
    CComPtr<IVortell> host;
    ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &host), S_OK);
    vortell::HostControl* control = vortell::GetHostControl(host);
    const CComVariant texts =
        TextArray({L"1", L"/x/Qelvane.chm", L"207", nullptr, L"3", L"HelpErrCallback"});

    CComVariant answer;
    // To decline is still a successful call: S_OK, with VARIANT_FALSE as the answer.
    control->SetHelpCommandAnswer(vortell::HelpCommandAnswer::Decline);
    EXPECT_EQ(host->RunCommand(voCommandAddinHelp, texts, &answer), S_OK);
    EXPECT_EQ(answer.vt, VT_BOOL);
    EXPECT_EQ(answer.boolVal, VARIANT_FALSE);

    control->SetHelpCommandAnswer(vortell::HelpCommandAnswer::Fail);
    EXPECT_EQ(host->RunCommand(voCommandAddinHelp, texts, &answer), E_FAIL);

    // The fifth text, "3", is the cookie looked up here, and this host has no callbacks registered
    // under it.
    control->SetHelpCommandAnswer(vortell::HelpCommandAnswer::CallBack);
    EXPECT_EQ(host->RunCommand(voCommandAddinHelp, texts, &answer), E_UNEXPECTED)
        << "no add-in registered callbacks under cookie 3";

    // All three calls are recorded, including the two that returned an error. The null fourth text
    // reads back as an empty one.
    const auto commands = control->HelpCommands();
    ASSERT_EQ(commands.size(), 3u);
    const std::vector<std::wstring> expected = {L"1", L"/x/Qelvane.chm", L"207", L"",
                                                L"3", L"HelpErrCallback"};
    for (const auto& command : commands)
        EXPECT_EQ(command.texts, expected);
}

TEST(HostHelpCommand, RefusesOtherCommandsAndOtherArguments)
{
    CComPtr<IVortell> host;
    ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &host), S_OK);
    CComVariant answer;
    CComVariant number(7);
    const CComVariant fiveTexts = TextArray({L"1", L"a", L"2", L"b", L"3"});
    const CComVariant sixTexts = TextArray({L"1", L"a", L"2", L"b", L"3", L"c"});
    // The six texts are valid, so only the command number can be the reason for the refusal.
    EXPECT_EQ(host->RunCommand(99994, sixTexts, &answer), E_INVALIDARG);
    // Each of the next calls has one thing wrong: a number in place of the array, five texts
    // instead of six, and no place for the answer.
    EXPECT_EQ(host->RunCommand(voCommandAddinHelp, number, &answer), E_INVALIDARG);
    EXPECT_EQ(host->RunCommand(voCommandAddinHelp, fiveTexts, &answer), E_INVALIDARG);
    EXPECT_EQ(host->RunCommand(voCommandAddinHelp, sixTexts, nullptr), E_POINTER);
    // Refused calls leave no record, unlike accepted ones that fail later.
    EXPECT_TRUE(vortell::GetHostControl(host)->HelpCommands().empty());
}
} // namespace
