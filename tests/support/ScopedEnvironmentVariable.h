// Sets an environment variable for the life of the object; its previous value, or its
// absence, comes back afterwards, so scopes may nest.
#pragma once

#include <optional>
#include <string>

namespace qelvane::test
{
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(std::string name, const std::string& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};
} // namespace qelvane::test
