/*
 * Sorts a command's arguments into host options, the command's own options and operands in one
 * pass from left to right. The first bad argument ends it with a message and the usage text.
 */
#include "HostOptions.h"

#include <win32/utf8.h>

#include <algorithm>

namespace qelvane::host
{
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::wstring defaultRevision, const std::string& usage,
                                            std::ostream& err,
                                            const std::vector<CommandOption>& commandOptions)
{
    HostOptions options;
    options.revision = std::move(defaultRevision);
    // Starts at 1 to pass over the command's name.
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const auto own =
            std::find_if(commandOptions.begin(), commandOptions.end(),
                         [&](const CommandOption& option) { return option.name == argument; });
        const bool isHostOption = argument == "--revision" || argument == "--language";
        const bool takesValue = isHostOption || (own != commandOptions.end() && own->takesValue);
        // Tested before any value is read, so the ++i below cannot run past the end.
        if (takesValue && i + 1 == arguments.size())
        {
            err << "qelvane-host: " << argument << " needs a value\n" << usage;
            return std::nullopt;
        }
        // The value is taken whatever it looks like, even with a leading dash. A repeated option
        // overwrites the earlier value.
        if (isHostOption)
        {
            (argument == "--revision" ? options.revision : options.language) =
                win32::fromUtf8(arguments[++i]);
        }
        else if (own != commandOptions.end())
        {
            // argument is a reference bound before ++i, so it still names the option and not its
            // value.
            options.commandOptions[argument] = takesValue ? arguments[++i] : std::string();
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            err << "qelvane-host: unknown option \"" << argument << "\"\n" << usage;
            return std::nullopt;
        }
        else
        {
            options.operands.push_back(argument);
        }
    }
    return options;
}
} // namespace qelvane::host
