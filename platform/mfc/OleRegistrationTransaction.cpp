/*
 * Shares one registry transaction among nested registrations on a thread: the outermost publishes
 * its root key in a thread-local slot, and inner ones borrow it, so they must end before it does.
 */
#include "OleRegistrationTransaction.h"

namespace
{
// The root of the transaction owned on this thread.
thread_local HKEY t_openRoot = nullptr;
} // namespace

OleRegistrationTransaction::OleRegistrationTransaction() : m_root(t_openRoot)
{
    if (m_root != nullptr)
        return;
    m_owned.emplace();
    m_root = m_owned->Root();
    t_openRoot = m_root;
}

OleRegistrationTransaction::~OleRegistrationTransaction()
{
    // A borrower leaves the slot alone, since the owner is still open.
    if (m_owned)
        t_openRoot = nullptr;
}

HKEY OleRegistrationTransaction::Root() const noexcept
{
    return m_root;
}

bool OleRegistrationTransaction::Commit()
{
    return m_root != nullptr && (!m_owned || m_owned->Commit());
}
