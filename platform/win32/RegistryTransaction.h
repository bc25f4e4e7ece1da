// What a registry transaction has done so far: for each hive it touched, its own view of
// the hive (a copy taken at first touch, with its changes made) and the changes to apply
// to the hive at commit, which then finds the hive as other writers left it.
#pragma once

#include "HiveFile.h"
#include "RegistryKey.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace win32::detail
{
class RegistryTransaction
{
public:
    // Applies the change to a hive as it is at commit; an error fails the commit.
    using Replay = std::function<LONG(RegistryKey& root)>;

    // Runs inspect on the transaction's view of the hive. ERROR_TRANSACTION_NOT_ACTIVE once
    // committed or rolled back, ERROR_BADDB for a hive that cannot be read.
    LONG read(const HiveFile& hive, const std::function<LONG(const RegistryKey&)>& inspect);
    // Runs change on the transaction's view of the hive and, when it succeeds and changes
    // something, keeps the replay for the commit; the errors of read.
    LONG update(const HiveFile& hive,
                const std::function<LONG(RegistryKey&, bool& changed)>& change,
                const std::function<Replay()>& replay);

    // Saves each changed hive once; ERROR_TRANSACTION_NOT_ACTIVE when already done, else the
    // first error of a hive's replay or save, which leaves that hive and the ones after it
    // as they were.
    LONG commit();
    // ERROR_TRANSACTION_NOT_ACTIVE when already done.
    LONG rollback();

private:
    struct HiveChanges
    {
        const HiveFile* hive;
        RegistryKey view;
        std::vector<Replay> replays;
    };
    // The view of the hive, copied at first touch; null when the hive cannot be read.
    // The caller holds the mutex.
    HiveChanges* changesOf(const HiveFile& hive);

    std::mutex m_mutex;
    bool m_active = true;
    std::vector<HiveChanges> m_hives;
};

// The transaction of a handle that CreateTransaction gave and CloseHandle has not closed;
// null for any other handle.
std::shared_ptr<RegistryTransaction> openTransaction(HANDLE handle);
} // namespace win32::detail
