// Transaction handles: each names one registry transaction until CloseHandle.
#include "ktmw32.h"
#include "winbase.h"
#include "winerror.h"

#include "RegistryTransaction.h"

#include <map>
#include <memory>
#include <mutex>

using win32::detail::RegistryTransaction;

namespace
{
// Holds no data; only its address matters.
struct TransactionHandle
{
};

// The map keeps one share of each transaction, and whoever looked it up holds another.
struct OpenTransactions
{
    std::mutex mutex;
    std::map<HANDLE, std::shared_ptr<RegistryTransaction>> transactions;
};

OpenTransactions& openTransactions()
{
    static OpenTransactions instance;
    return instance;
}

// Turns a status into the BOOL result with its last error; success leaves the last error as it
// was.
BOOL succeeded(LONG status)
{
    if (status == ERROR_SUCCESS)
        return TRUE;
    SetLastError(static_cast<DWORD>(status));
    return FALSE;
}
} // namespace

// The share is copied under the lock, so the transaction outlives a CloseHandle on another thread.
// The lock is gone before the caller uses it, so a long commit does not block other handles.
std::shared_ptr<RegistryTransaction> win32::detail::openTransaction(HANDLE handle)
{
    OpenTransactions& open = openTransactions();
    const std::lock_guard lock(open.mutex);
    const auto found = open.transactions.find(handle);
    return found == open.transactions.end() ? nullptr : found->second;
}

extern "C"
{
    HANDLE CreateTransaction(LPSECURITY_ATTRIBUTES, LPGUID uow, DWORD createOptions,
                             DWORD isolationLevel, DWORD isolationFlags, DWORD timeout, LPWSTR)
    {
        // Only the plain form is supported. Security attributes and the description are ignored
        // rather than refused.
        if (uow || createOptions || isolationLevel || isolationFlags || timeout)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        // The handle is an address of its own, so that no two open transactions share one.
        const HANDLE handle = new TransactionHandle;
        OpenTransactions& open = openTransactions();
        const std::lock_guard lock(open.mutex);
        open.transactions.emplace(handle, std::make_shared<RegistryTransaction>());
        return handle;
    }

    // The handle stays open afterwards: a second commit reports ERROR_TRANSACTION_NOT_ACTIVE, and
    // CloseHandle is still needed.
    BOOL CommitTransaction(HANDLE transaction)
    {
        const std::shared_ptr<RegistryTransaction> open =
            win32::detail::openTransaction(transaction);
        return succeeded(open ? open->commit() : ERROR_INVALID_HANDLE);
    }

    BOOL RollbackTransaction(HANDLE transaction)
    {
        const std::shared_ptr<RegistryTransaction> open =
            win32::detail::openTransaction(transaction);
        return succeeded(open ? open->rollback() : ERROR_INVALID_HANDLE);
    }

    BOOL CloseHandle(HANDLE handle)
    {
        // Declared outside the inner block, so that the rollback and the release of this share
        // happen after the map's mutex is free.
        std::shared_ptr<RegistryTransaction> closed;
        {
            OpenTransactions& open = openTransactions();
            const std::lock_guard lock(open.mutex);
            const auto found = open.transactions.find(handle);
            if (found == open.transactions.end())
                return succeeded(ERROR_INVALID_HANDLE);
            closed = std::move(found->second);
            open.transactions.erase(found);
        }
        // Freed only after the entry is erased. The other way round, a new transaction could be
        // given the same address while the old entry still held it. Handles not found in the map
        // do not get this far.
        delete static_cast<TransactionHandle*>(handle);
        // Keys opened in it may outlive the handle; they find it no longer active.
        closed->rollback();
        // The result of the rollback is not looked at, so closing a handle after its commit
        // succeeds too.
        return TRUE;
    }
}
