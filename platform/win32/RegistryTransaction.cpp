/*
 * Gathers registry changes per hive and holds them back until commit. The first read or update of
 * a hive copies it into a private view that later calls share, and each successful change also
 * queues a replay. Commit runs the queues against the hives themselves, rollback drops them, and
 * either one ends the transaction for good.
 */
#include "RegistryTransaction.h"

#include "winerror.h"

namespace win32::detail
{
RegistryTransaction::HiveChanges* RegistryTransaction::changesOf(const HiveFile& hive)
{
    // Hives are told apart by address, so a HiveFile must stay where it is while the transaction
    // is active.
    for (HiveChanges& changes : m_hives)
        if (changes.hive == &hive)
            return &changes;
    RegistryKey view;
    if (hive.copy(view) != ERROR_SUCCESS)
        return nullptr;
    // The pointer leads into a vector that the next first touch may reallocate, so it is used only
    // within the call that asked for it.
    return &m_hives.emplace_back(HiveChanges{&hive, std::move(view), {}});
}

LONG RegistryTransaction::read(const HiveFile& hive,
                               const std::function<LONG(const RegistryKey&)>& inspect)
{
    const std::lock_guard lock(m_mutex);
    if (!m_active)
        return ERROR_TRANSACTION_NOT_ACTIVE;
    const HiveChanges* changes = changesOf(hive);
    return changes ? inspect(changes->view) : ERROR_BADDB;
}

LONG RegistryTransaction::update(const HiveFile& hive,
                                 const std::function<LONG(RegistryKey&, bool& changed)>& change,
                                 const std::function<Replay()>& replay)
{
    const std::lock_guard lock(m_mutex);
    if (!m_active)
        return ERROR_TRANSACTION_NOT_ACTIVE;
    HiveChanges* changes = changesOf(hive);
    if (!changes)
        return ERROR_BADDB;
    bool changed = false;
    // The callback runs with the mutex held and must not call back into this transaction, which
    // would lock it twice.
    const LONG result = change(changes->view, changed);
    if (result == ERROR_SUCCESS && changed)
        changes->replays.push_back(replay());
    return result;
}

LONG RegistryTransaction::commit()
{
    const std::lock_guard lock(m_mutex);
    if (!m_active)
        return ERROR_TRANSACTION_NOT_ACTIVE;
    // Cleared before any hive is written, so a commit that fails cannot be tried again.
    m_active = false;
    const std::vector<HiveChanges> hives = std::move(m_hives);
    for (const HiveChanges& changes : hives)
    {
        // A hive that was only read has a view but no replays, and is not written.
        if (changes.replays.empty())
            continue;
        const LONG result = changes.hive->update(
            [&](RegistryKey& root, bool& changed)
            {
                changed = true;
                for (const Replay& replay : changes.replays)
                    if (const LONG replayed = replay(root); replayed != ERROR_SUCCESS)
                        return replayed;
                return static_cast<LONG>(ERROR_SUCCESS);
            });
        if (result != ERROR_SUCCESS)
            return result;
    }
    return ERROR_SUCCESS;
}

LONG RegistryTransaction::rollback()
{
    const std::lock_guard lock(m_mutex);
    if (!m_active)
        return ERROR_TRANSACTION_NOT_ACTIVE;
    m_active = false;
    m_hives.clear();
    return ERROR_SUCCESS;
}
} // namespace win32::detail
