// The process-wide catalogue behind com/TypeCatalogue.h.
#pragma once

#include <com/TypeCatalogue.h>

#include <memory>

namespace com::detail
{
// The newest registered description of the library that LoadRegTypeLib's
// version rule selects; null when there is none.
std::shared_ptr<const TypeLibraryDescription> FindTypeLibrary(REFGUID libid, WORD major,
                                                              WORD minor);
} // namespace com::detail
