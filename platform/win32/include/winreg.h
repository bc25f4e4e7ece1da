// The registry: HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT,
// persisted as text hives under the platform root.
#pragma once

#include "windef.h"

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

#define REG_NONE 0
#define REG_SZ 1
#define REG_BINARY 3
#define REG_DWORD 4

#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// A key handle allows what it was opened with: a query needs KEY_QUERY_VALUE,
// setting or deleting a value KEY_SET_VALUE, enumerating subkeys
// KEY_ENUMERATE_SUB_KEYS; anything else fails with ERROR_ACCESS_DENIED. The
// predefined roots allow everything.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

using REGSAM = DWORD;

struct SECURITY_ATTRIBUTES
{
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

extern "C"
{
    WIN32_API LSTATUS WINAPI RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved,
                                             LPWSTR keyClass, DWORD options, REGSAM samDesired,
                                             LPSECURITY_ATTRIBUTES securityAttributes, PHKEY result,
                                             LPDWORD disposition);
    WIN32_API LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options,
                                           REGSAM samDesired, PHKEY result);
    WIN32_API LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved,
                                              LPDWORD type, LPBYTE data, LPDWORD dataSize);
    WIN32_API LSTATUS WINAPI RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type,
                                            const BYTE* data, DWORD dataSize);
    // Sets a value of the subkey, creating the subkey (and the keys above it) as needed, in one
    // change of the hive; a null or empty subKey sets a value of key itself.
    WIN32_API LSTATUS WINAPI RegSetKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR valueName,
                                             DWORD type, LPCVOID data, DWORD dataSize);
    WIN32_API LSTATUS WINAPI RegDeleteValueW(HKEY key, LPCWSTR valueName);
    WIN32_API LSTATUS WINAPI RegDeleteKeyW(HKEY key, LPCWSTR subKey);
    WIN32_API LSTATUS WINAPI RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize,
                                           LPDWORD reserved, LPWSTR keyClass, LPDWORD classSize,
                                           void* lastWriteTime);
    WIN32_API LSTATUS WINAPI RegCloseKey(HKEY key);

    // The same as RegCreateKeyExW, RegOpenKeyExW and RegDeleteKeyW inside a transaction
    // (ktmw32.h): the key handle belongs to it, and so does every call through that handle.
    // ERROR_INVALID_HANDLE for a transaction that is not open; ERROR_TRANSACTION_NOT_ACTIVE,
    // here and through the handle, once it is committed or rolled back.
    WIN32_API LSTATUS WINAPI RegCreateKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD reserved,
                                                     LPWSTR keyClass, DWORD options,
                                                     REGSAM samDesired,
                                                     const LPSECURITY_ATTRIBUTES securityAttributes,
                                                     PHKEY result, LPDWORD disposition,
                                                     HANDLE transaction, PVOID extendedParameter);
    WIN32_API LSTATUS WINAPI RegOpenKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD options,
                                                   REGSAM samDesired, PHKEY result,
                                                   HANDLE transaction, PVOID extendedParameter);
    WIN32_API LSTATUS WINAPI RegDeleteKeyTransactedW(HKEY key, LPCWSTR subKey, REGSAM samDesired,
                                                     DWORD reserved, HANDLE transaction,
                                                     PVOID extendedParameter);
}
