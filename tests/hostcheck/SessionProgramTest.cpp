// qelvane-host session: a script of user actions played line by line.
#include "HostProgram.h"

#include <TempFolder.h>
#include <TempPlatformRoot.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <windows.h>

namespace qelvane::hostcheck::test
{
namespace
{
// A test writes a script, Play runs the program on it to its end, and the test then judges the
// exit code and the printed text. Two Play calls in one test are two separate processes, so
// whatever the second finds again must have been stored outside the first. gtest builds a new
// fixture object for each test, so each has its own root and script folder.
class SessionProgramTest : public ::testing::Test
{
protected:
    // The example parts are copied beside the script, so a script can name them without a folder,
    // and a save or change touches the copies rather than the source tree.
    void SetUp() override
    {
        for (const char* part : {"machined-block.json", "turned-shaft.json"})
            std::filesystem::copy_file(std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" /
                                           part,
                                       m_scripts.path() / part);
    }

    // The add-in in the host's add-in list and its pane control registered, as an installer
    // leaves them.
    void Install()
    {
        const std::filesystem::path bin =
            std::filesystem::path(std::getenv("QELVANE_STAGE_DIR")) / "bin";
        // The program registers the add-in in a child process, while the pane control is
        // registered further down by this process through its exported function. The tests that
        // use the pane need both steps before they call Play.
        const ProgramOutput registered = RunHostProgram(
            {"register", (bin / "halcyra.so").string(), "Halcyra.QELEngine.1"}, m_root.path());
        // A fatal assertion in this helper returns from the helper only. A test that must stop
        // with it wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(registered.exitCode, 0) << registered.err;
        const HMODULE control = LoadLibraryW((bin / "quorelle.so").wstring().c_str());
        ASSERT_NE(control, nullptr);
        // GetProcAddress returns an untyped function, so the cast has to match the export exactly:
        // no arguments and an HRESULT result.
        const auto registerServer =
            reinterpret_cast<HRESULT (*)()>(GetProcAddress(control, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), S_OK);
        // The function pointer belongs to the loaded module and must not be called after this
        // line.
        FreeLibrary(control);
    }

    // Runs the program on the script with no working directory of its own, so bare file names in a
    // script depend on the script's folder. A later call replaces session.txt.
    ProgramOutput Play(const std::string& script)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program reads it.
        std::ofstream(m_scripts.path() / "session.txt") << script;
        return RunHostProgram({"session", (m_scripts.path() / "session.txt").string()},
                              m_root.path());
    }

    // Also the scratch folder for caught output. It lasts for the whole test, so a registration
    // made by Install and every later Play share one root.
    qelvane::test::TempPlatformRoot m_root;
    qelvane::test::TempFolder m_scripts;
};

// The script mixes in a comment, an empty line, a CRLF ending and quoted names with a space; the
// expected output has no echo for the first two and a plain one for the others.
TEST_F(SessionProgramTest, PlaysDocumentActionsAndPrintsWhatTheHostShows)
{
    const ProgramOutput output = Play("# two parts\n"
                                      "open machined-block.json\n"
                                      "\n"
                                      "open turned-shaft.json\r\n"
                                      "change turned-shaft.json\n"
                                      "view-open turned-shaft.json\n"
                                      "busy machined-block.json on\n"
                                      "print documents\n"
                                      "activate machined-block.json\n"
                                      "undo machined-block.json\n"
                                      "save-as turned-shaft.json \"shaft copy.json\"\n"
                                      "view-close \"shaft copy.json\" 1\n"
                                      "print documents\n"
                                      "close \"shaft copy.json\"\n"
                                      "print documents\n");
    EXPECT_EQ(output.exitCode, 0) << output.err;
    // The whole output is compared, so an extra line fails too. The shaft is active because it was
    // opened last; the change marks it unsaved, and save-as renames it and clears the mark. It has
    // one view on opening, two after view-open and one again after view-close. An undo with
    // nothing to undo prints a message but does not fail the session.
    EXPECT_EQ(output.out, "> open machined-block.json\n"
                          "> open turned-shaft.json\n"
                          "> change turned-shaft.json\n"
                          "> view-open turned-shaft.json\n"
                          "view 2 of turned-shaft.json opened\n"
                          "> busy machined-block.json on\n"
                          "> print documents\n"
                          "document machined-block.json busy, 1 view\n"
                          "document turned-shaft.json active unsaved, 2 views\n"
                          "> activate machined-block.json\n"
                          "> undo machined-block.json\n"
                          "nothing to undo in machined-block.json\n"
                          "> save-as turned-shaft.json \"shaft copy.json\"\n"
                          "> view-close \"shaft copy.json\" 1\n"
                          "> print documents\n"
                          "document machined-block.json active busy, 1 view\n"
                          "document shaft copy.json, 1 view\n"
                          "> close \"shaft copy.json\"\n"
                          "> print documents\n"
                          "document machined-block.json active busy, 1 view\n"
                          "session ended\n");
    // The bare name given to save-as ends up in the script's folder, not in the directory the
    // program was started from.
    EXPECT_TRUE(std::filesystem::exists(m_scripts.path() / "shaft copy.json"));
}

TEST_F(SessionProgramTest, TypesIntoThePanesFieldsAndPrintsTheHelpItOpens)
{
    Install();
    const ProgramOutput output = Play("open machined-block.json\n"
                                      "type 7072 3.5\n"
                                      "print pane\n");
    EXPECT_EQ(output.exitCode, 1) << "no pane to type into before the menu item";
    EXPECT_NE(output.err.find("line 2: no task pane shows the field 7072"), std::string::npos)
        << output.err;

    const ProgramOutput typed = Play("open machined-block.json\n"
                                     "menu Qelvane...@Tools\n"
                                     "press settings\n"
                                     "type 7072 \"3.5 mm\"\n"
                                     "print pane\n"
                                     "press help\n"
                                     "press close\n");
    EXPECT_EQ(typed.exitCode, 0) << typed.err;
    // The field holds the typed value, as typed or as the add-in shows it once taken.
    EXPECT_NE(typed.out.find("Edit #7072 \"3.5"), std::string::npos) << typed.out;
    // The help call shows up as one printed line with its file and context number, and the next
    // command follows directly, so opening help does not hold up the script.
    EXPECT_NE(typed.out.find("> press help\nhtml help Qelvane.chm, context 207\n> press close\n"),
              std::string::npos)
        << typed.out;
}

// Both parts must be activated with the pane open before the typing, so that each already has its
// own copy. Were the shaft first activated after 3.5 was typed, it would copy that value and the
// two limits could not be told apart.
TEST_F(SessionProgramTest, EachPartKeepsItsTypedLimitAndTheNextSessionFindsTheLastOneShown)
{
    Install();
    // Each part gets its copy of the limits the first time it becomes active with the pane
    // open, from the limits shown then.
    const ProgramOutput first = Play("open machined-block.json\n"
                                     "open turned-shaft.json\n"
                                     "menu Qelvane...@Tools\n"
                                     "activate machined-block.json\n"
                                     "activate turned-shaft.json\n"
                                     "activate machined-block.json\n"
                                     "press settings\n"
                                     "type 7072 3.5\n"
                                     "activate turned-shaft.json\n"
                                     "print pane\n"
                                     "activate machined-block.json\n"
                                     "print pane\n"
                                     "press close\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Gives the field's text from the first print at or after the given position. The marker is 12
    // characters long, so for Edit #7072 "2.75" the result starts behind the opening quote and
    // stops before the closing one: 2.75. A field that was not printed gives an empty string,
    // which fails the comparison.
    const auto shown = [](const std::string& out, std::size_t from)
    {
        const std::size_t field = out.find("Edit #7072 \"", from);
        return field == std::string::npos
                   ? std::string()
                   : out.substr(field + 12, out.find('"', field + 12) - (field + 12));
    };
    // The search starts at the type command because the same activate line also occurs before it.
    // If either text is missing, npos is passed on and shown returns an empty string.
    const std::size_t turned =
        first.out.find("> activate turned-shaft.json", first.out.find("> type"));
    // Searching on from the shaft's activation skips the two earlier activations of the block.
    const std::size_t block = first.out.find("> activate machined-block.json", turned);
    EXPECT_EQ(shown(first.out, turned), "2.75") << first.out;
    EXPECT_EQ(shown(first.out, block), "3.50") << first.out;

    const ProgramOutput next = Play("open turned-shaft.json\n"
                                    "menu Qelvane...@Tools\n"
                                    "press settings\n"
                                    "print pane\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    // The shaft itself ended the first session with 2.75, yet the new process shows 3.50: the
    // block's limit was the one in the pane when it closed.
    EXPECT_EQ(shown(next.out, 0), "3.50") << next.out;
}

// The cases cover an unknown command, an unknown document, a wrong argument count, a value the
// host refuses, a word that is not a number, an open quote, a missing file and a missing menu
// item. The code 0x80070057 is E_INVALIDARG. For the missing file just the line number is checked,
// not the reason.
TEST_F(SessionProgramTest, StopsAtTheFirstFailingLineAndNamesIt)
{
    const struct
    {
        const char* script;
        const char* error;
    } cases[] = {
        {"open machined-block.json\nfly away\nprint documents\n",
         "line 2: unknown command \"fly\""},
        {"change nothing.json\n", "line 1: no open document is named \"nothing.json\""},
        {"open machined-block.json\nclose\n", "line 2: close takes 1 argument"},
        {"open machined-block.json\nunits machined-block.json 11 2 0 2\n",
         "line 2: setting the units of machined-block.json failed (0x80070057)"},
        {"open machined-block.json\nunits machined-block.json mm 2 0 2\n",
         "line 2: the length unit must be a whole number, not \"mm\""},
        {"open \"machined-block.json\n", "line 1: a quoted word does not end"},
        {"open missing.json\n", "line 1: "},
        {"open machined-block.json\nmenu Nothing@Tools\n",
         "line 2: choosing the menu item Nothing@Tools failed (0x80070057)"},
    };
    for (const auto& c : cases)
    {
        const ProgramOutput output = Play(c.script);
        EXPECT_EQ(output.exitCode, 1) << c.script;
        EXPECT_NE(output.err.find(c.error), std::string::npos) << c.script << output.err;
        // A failed line still lets the session print its closing line, although the exit code is
        // 1.
        EXPECT_NE(output.out.find("session ended"), std::string::npos) << c.script;
        // This matters for the first case, whose third line would be echoed if the script went on
        // after the failure.
        EXPECT_EQ(output.out.find("print documents"), std::string::npos) << c.script;
    }
}
// The add-in installed with its pane control: findings chosen in the pane's result tree are
// selected in the part.
TEST_F(SessionProgramTest, ChoosesFindingsInTheResultTreeAndPrintsTheSelection)
{
    // Without the pane control the rest would fail for misleading reasons, so a failed
    // installation stops the test here.
    ASSERT_NO_FATAL_FAILURE(Install());

    // Item paths run from the group through the rule to the instance, separated by slashes. The
    // selection is printed after each step because both choose and zoom are expected to replace
    // it.
    const ProgramOutput output = Play("open machined-block.json\n"
                                      "menu Qelvane...@Tools\n"
                                      "press run\n"
                                      "print selection\n"
                                      "choose \"Failed/Hole Depth/Instance [2]\"\n"
                                      "print selection\n"
                                      "zoom \"Failed/Hole Depth/Instance [1]\"\n"
                                      "print selection\n"
                                      "zoom \"Failed/Hole Depth\"\n"
                                      "choose Passed\n"
                                      "print selection\n");
    EXPECT_EQ(output.exitCode, 0) << output.err;
    const std::string out = output.out;
    // Running the check selects nothing. Zooming on an instance selects its faces as choosing
    // does, a rule node merely reports that it has no context menu, and choosing the Passed group
    // empties the selection.
    EXPECT_NE(out.find("> press run\n> print selection\nnothing selected\n"
                       "> choose \"Failed/Hole Depth/Instance [2]\"\n"
                       "> print selection\nselected face 36\nselected face 37\n"
                       "> zoom \"Failed/Hole Depth/Instance [1]\"\n"
                       "> print selection\nselected face 47\nselected face 48\n"
                       "> zoom \"Failed/Hole Depth\"\nno context menu on Failed/Hole Depth\n"
                       "> choose Passed\n> print selection\nnothing selected\n"),
              std::string::npos)
        << out;

    // Unlike a missing context menu, a path that names no item is an error and ends the session
    // with exit code 1.
    const ProgramOutput missing = Play("open machined-block.json\n"
                                       "menu Qelvane...@Tools\n"
                                       "press run\n"
                                       "choose \"Failed/No such rule\"\n");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("line 4: the result tree has no item Failed/No such rule"),
              std::string::npos)
        << missing.err;
}
} // namespace
} // namespace qelvane::hostcheck::test
