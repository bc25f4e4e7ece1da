#include "HostOptions.h"

#include <win32/utf8.h>

namespace qelvane::host
{
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::wstring defaultRevision, const std::string& usage,
                                            std::ostream& err)
{
    HostOptions options;
    options.revision = std::move(defaultRevision);
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--revision" || argument == "--language")
        {
            if (i + 1 == arguments.size())
            {
                err << "qelvane-host: " << argument << " needs a value\n" << usage;
                return std::nullopt;
            }
            (argument == "--revision" ? options.revision : options.language) =
                win32::fromUtf8(arguments[++i]);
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
