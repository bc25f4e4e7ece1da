// ITypeLib and ITypeInfo over a catalogue description.
#pragma once

#include <com/TypeCatalogue.h>

#include <memory>

namespace com::detail
{
// A new library object with one reference, which the caller owns.
ITypeLib* MakeTypeLibrary(std::shared_ptr<const TypeLibraryDescription> description);
} // namespace com::detail
