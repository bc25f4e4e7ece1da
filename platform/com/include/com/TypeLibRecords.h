// The registration records of a type library (see RegisterTypeLib in oleauto.h),
// written below a given classes root: HKEY_CLASSES_ROOT itself, or a key of it opened
// in a registry transaction that holds a whole module's registration.
#pragma once

#include <oleauto.h>

namespace com
{
COMBASEAPI HRESULT WriteTypeLibRecords(HKEY classesRoot, ITypeLib* library, LPCOLESTR modulePath,
                                       LPCOLESTR helpDirectory);
// TYPE_E_LIBNOTREGISTERED when that version has no records.
COMBASEAPI HRESULT RemoveTypeLibRecords(HKEY classesRoot, REFGUID libid, WORD major, WORD minor);
} // namespace com
