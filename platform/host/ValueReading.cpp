#include "ValueReading.h"

namespace vortell::reading
{
void FailNotObject(const JsonPlace& place)
{
    FailAt(place, "must be an object");
}

void FailMissingMember(const JsonPlace& place, std::string_view name)
{
    FailAt(place, "missing member " + Quoted(name));
}

void FailNotArray(const JsonPlace& place)
{
    FailAt(place, "must be an array");
}

void FailUnknownMember(const JsonPlace& place, std::string_view name)
{
    FailAt(place.member(name), "unknown member");
}
} // namespace vortell::reading
