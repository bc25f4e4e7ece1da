// Kernel transactions. The registry is their only resource here: keys opened with
// RegOpenKeyTransactedW or RegCreateKeyTransactedW (winreg.h), and every key opened
// below them, read and change the registry inside the transaction. A commit applies
// its changes to each hive as the hive is then, under the hive's lock, and saves it
// once; a rollback, a failed commit or closing the handle uncommitted changes nothing.
// A transaction that changes several hives commits them one after the other.
#pragma once

#include "winbase.h"
#include "windef.h"
#include "winreg.h"

struct GUID;
using LPGUID = GUID*;

extern "C"
{
    // The unit of work, isolation and description are not supported: uow must be null,
    // the options, levels and timeout zero; otherwise ERROR_INVALID_PARAMETER.
    WIN32_API HANDLE WINAPI CreateTransaction(LPSECURITY_ATTRIBUTES attributes, LPGUID uow,
                                              DWORD createOptions, DWORD isolationLevel,
                                              DWORD isolationFlags, DWORD timeout,
                                              LPWSTR description);
    // FALSE with ERROR_TRANSACTION_NOT_ACTIVE once committed or rolled back; a change that
    // cannot be applied to a hive as it is now fails the commit with that change's error,
    // and the transaction is rolled back.
    WIN32_API BOOL WINAPI CommitTransaction(HANDLE transaction);
    WIN32_API BOOL WINAPI RollbackTransaction(HANDLE transaction);
}
