/*
 * Copies the old value before setenv overwrites it, because the text getenv points to may change
 * with the variable.
 */
#include "ScopedEnvironmentVariable.h"

#include <cstdlib>

namespace qelvane::test
{
ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : m_name(std::move(name))
{
    if (const char* previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    setenv(m_name.c_str(), value.c_str(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    // An empty previous value is set again as empty; only absence leads to unsetenv.
    if (m_previous)
        setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}
} // namespace qelvane::test
