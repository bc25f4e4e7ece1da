// The class registrations of one call in one registry transaction. The first one open on
// a thread owns the transaction; those opened while it is (a factory's registration
// inside UpdateRegistryAll) write into it, and only the owner's Commit saves the hive.
#pragma once

#include <com/ClassesRootTransaction.h>

#include <optional>

class OleRegistrationTransaction
{
public:
    OleRegistrationTransaction();
    ~OleRegistrationTransaction();
    OleRegistrationTransaction(const OleRegistrationTransaction&) = delete;
    OleRegistrationTransaction& operator=(const OleRegistrationTransaction&) = delete;

    // HKEY_CLASSES_ROOT inside the transaction; null when it could not be begun.
    HKEY Root() const noexcept;
    // The owner commits; one opened inside another leaves that to the owner.
    bool Commit();

private:
    std::optional<com::ClassesRootTransaction> m_owned;
    HKEY m_root;
};
