// HKEY_CLASSES_ROOT opened in a registry transaction of its own, for registrations:
// whatever is written through Root() (and keys opened below it) reaches the hive in one
// save at Commit, or not at all when the object goes without a commit.
#pragma once

#include <ktmw32.h>
#include <windows.h>

namespace com
{
class ClassesRootTransaction
{
public:
    ClassesRootTransaction()
        : m_transaction(CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr))
    {
        if (m_transaction != INVALID_HANDLE_VALUE &&
            RegOpenKeyTransactedW(HKEY_CLASSES_ROOT, L"", 0, KEY_READ | KEY_WRITE, &m_root,
                                  m_transaction, nullptr) != ERROR_SUCCESS)
            m_root = nullptr;
    }
    ~ClassesRootTransaction()
    {
        if (m_root != nullptr)
            RegCloseKey(m_root);
        if (m_transaction != INVALID_HANDLE_VALUE)
            CloseHandle(m_transaction);
    }
    ClassesRootTransaction(const ClassesRootTransaction&) = delete;
    ClassesRootTransaction& operator=(const ClassesRootTransaction&) = delete;

    // Null when the transaction could not be begun.
    HKEY Root() const noexcept { return m_root; }
    bool Commit() { return m_root != nullptr && CommitTransaction(m_transaction) != FALSE; }

private:
    HANDLE m_transaction;
    HKEY m_root = nullptr;
};
} // namespace com
