/*
 * Tests how the argument list, without the program name, becomes a check command or a usage error.
 * Accepted lines are compared field by field, and refused ones must throw UsageError with a
 * message that names the problem. The usage text is held against the list of process names.
 */
#include "CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qelvane::hostcheck
{
namespace
{
using Arguments = std::vector<std::string>;

// An accepted argument list and what must be read from it; the process is compared by its part
// type.
struct ValidCase
{
    Arguments arguments;
    std::string partFile;
    QELPartType_e partType;
    bool verbose;
};

TEST(CommandLineTest, ReadsTheCheckCommand)
{
    // Options may stand before or after the part file, and a file name may contain a space. When
    // --process is repeated the last one counts: "turned" followed by "milled" gives a prismatic
    // part.
    const ValidCase cases[] = {
        {{"check", "a.json"}, "a.json", QEL_PART_PRISMATIC, false},
        {{"check", "a.json", "--process", "turned"}, "a.json", QEL_PART_TURNED, false},
        {{"check", "--process", "sheet-metal", "b c.json"},
         "b c.json",
         QEL_PART_SHEET_METAL,
         false},
        {{"check", "--verbose", "a.json", "--process", "moulded"},
         "a.json",
         QEL_PART_INJECTION_MOULDED,
         true},
        {{"check", "a.json", "--process", "turned", "--process", "milled"},
         "a.json",
         QEL_PART_PRISMATIC,
         false},
    };
    for (const ValidCase& c : cases)
    {
        const CheckCommand command = ParseCommandLine(c.arguments);
        EXPECT_EQ(command.partFile, c.partFile);
        EXPECT_EQ(command.process.partType, c.partType) << c.partFile;
        EXPECT_EQ(command.verbose, c.verbose);
    }
}

TEST(CommandLineTest, RefusesWhatItCannotRun)
{
    // Process names are case-sensitive, so "Milled" is refused, and "-v" is no short form of
    // --verbose.
    const std::pair<Arguments, std::string> cases[] = {
        {{}, "no command"},
        {{"verify", "a.json"}, "unknown command \"verify\""},
        {{"check"}, "no part file"},
        {{"check", "a.json", "b.json"}, "more than one part file"},
        {{"check", "a.json", "--process"}, "--process needs a process"},
        {{"check", "a.json", "--process", "Milled"}, "unknown process \"Milled\""},
        {{"check", "a.json", "-v"}, "unknown option"},
    };
    for (const auto& [arguments, message] : cases)
    {
        try
        {
            // The result is dropped because only the exception matters. An exception of another
            // type is not caught and fails the test.
            ParseCommandLine(arguments);
            ADD_FAILURE() << "accepted: " << message;
        }
        catch (const UsageError& error)
        {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
        }
    }
}
// Compares the literal list and its order, so a new process has to be added here as well.
TEST(CommandLineTest, TheUsageNamesEveryProcess)
{
    EXPECT_THAT(UsageText(), ::testing::HasSubstr("[--process milled|turned|sheet-metal|moulded]"));
}
} // namespace
} // namespace qelvane::hostcheck
