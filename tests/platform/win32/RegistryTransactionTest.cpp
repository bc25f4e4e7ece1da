/*
 * Checks that registry changes made through a transacted key stay out of the hive file until
 * CommitTransaction, and that they reach it together or not at all. The fixture seeds a temporary
 * hive, then opens a transaction and a key inside it, so writes through m_key are pending while
 * plain HKEY_CURRENT_USER calls act on the saved state. Tests compare that saved state before and
 * after a commit, rollback, close or kill, and fork a child where a second process is needed.
 */
#include <ktmw32.h>
#include <windows.h>

#include "FileBytes.h"
#include "RegistryData.h"
#include "ScopedEnvironmentVariable.h"
#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using qelvane::test::bytesOf;
using qelvane::test::FileBytes;
using qelvane::test::keyExists;
using qelvane::test::kProductKey;
using qelvane::test::readStoredValue;
using qelvane::test::writeStoredValue;

class RegistryTransactionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both values are written before the transaction exists, so they are in the saved hive
        // when a test starts: Before=1 to be deleted, and a Doomed subkey to be removed or written
        // to.
        ASSERT_EQ(writeStoredValue(kProductKey, L"Before", REG_DWORD, bytesOf(DWORD{1})),
                  ERROR_SUCCESS);
        ASSERT_EQ(writeStoredValue(m_doomed.c_str(), L"Old", REG_DWORD, bytesOf(DWORD{1})),
                  ERROR_SUCCESS);
        // The sixth argument is the timeout; 0 means none, and a nonzero one is refused, as the
        // handle test below checks with 1000.
        m_transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
        ASSERT_NE(m_transaction, INVALID_HANDLE_VALUE);
        ASSERT_EQ(RegCreateKeyTransactedW(HKEY_CURRENT_USER, kProductKey, 0, nullptr,
                                          REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_key,
                                          nullptr, m_transaction, nullptr),
                  ERROR_SUCCESS);
    }

    void TearDown() override
    {
        // Ending the transaction does not close the key, so it is closed here whatever the test
        // did. Closing a transaction that is still open drops its changes, and a null handle marks
        // one that the test closed itself.
        RegCloseKey(m_key);
        if (m_transaction != nullptr)
            CloseHandle(m_transaction);
    }

    static LSTATUS setDword(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD value)
    {
        return RegSetKeyValueW(key, subKey, name, REG_DWORD, &value, sizeof(value));
    }

    static LSTATUS query(HKEY key, LPCWSTR name, DWORD& value)
    {
        DWORD size = sizeof(value);
        return RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                                &size);
    }

    // Returns the whole file, so comparing two results catches any changed byte, not just the
    // values a test knows of.
    std::string hiveText() const
    {
        return FileBytes(m_root.path() / "registry" / "HKEY_CURRENT_USER.hive");
    }

    // Runs body in a child process that must exit normally with status 0.
    template <class Body>
    static void inChild(Body body)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // _exit skips destructors and exit handlers, so the child can't tear down the fixture or
        // finish a test report that belongs to the parent.
        if (child == 0)
            _exit(body() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    qelvane::test::TempPlatformRoot m_root;
    const std::wstring m_doomed = std::wstring(kProductKey) + L"\\Doomed";
    HANDLE m_transaction = nullptr;
    HKEY m_key = nullptr;
};

TEST_F(RegistryTransactionTest, CommittedChangesAreSavedAtCommitAndSeenByAFreshReader)
{
    const std::string before = hiveText();
    ASSERT_EQ(setDword(m_key, nullptr, L"Set", 2), ERROR_SUCCESS);
    ASSERT_EQ(setDword(m_key, L"Sub\\Deeper", L"Below", 3), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(m_key, L"Before"), ERROR_SUCCESS);
    EXPECT_EQ(hiveText(), before) << "saved before the commit";
    EXPECT_EQ(readStoredValue(kProductKey, L"Before").data, bytesOf(DWORD{1}));

    ASSERT_TRUE(CommitTransaction(m_transaction));

    inChild(
        []
        {
            return readStoredValue(kProductKey, L"Set").data == bytesOf(DWORD{2}) &&
                   readStoredValue((std::wstring(kProductKey) + L"\\Sub\\Deeper").c_str(), L"Below")
                           .data == bytesOf(DWORD{3}) &&
                   readStoredValue(kProductKey, L"Before").status == ERROR_FILE_NOT_FOUND;
        });
    // The commit ended the transaction, so its key no longer answers even for the value just
    // saved, and a second commit is refused rather than repeated.
    DWORD value = 0;
    EXPECT_EQ(query(m_key, L"Set", value), ERROR_TRANSACTION_NOT_ACTIVE);
    EXPECT_FALSE(CommitTransaction(m_transaction));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TRANSACTION_NOT_ACTIVE));
}

TEST_F(RegistryTransactionTest, ReadsInsideSeeTheTransactionsChangesAndOutsideDoNot)
{
    ASSERT_EQ(setDword(m_key, L"Sub", L"Inside", 5), ERROR_SUCCESS);
    HKEY sub = nullptr;
    ASSERT_EQ(RegOpenKeyExW(m_key, L"Sub", 0, KEY_ALL_ACCESS, &sub), ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(query(sub, L"Inside", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 5u);
    wchar_t name[16];
    DWORD length = 16;
    // Index 1 is the second subkey: Doomed is at 0 and the pending Sub follows it.
    EXPECT_EQ(RegEnumKeyExW(m_key, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"Sub");
    // A key opened below a transacted key is in the transaction: its writes too.
    ASSERT_EQ(setDword(sub, nullptr, L"ThroughChild", 6), ERROR_SUCCESS);
    RegCloseKey(sub);

    EXPECT_FALSE(keyExists((std::wstring(kProductKey) + L"\\Sub").c_str()));
    HKEY outside = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &outside), ERROR_SUCCESS);
    // The call above wrote the length of Sub, 3, into length, so the buffer size is set again.
    // Outside only Doomed exists, which leaves index 1 empty.
    length = 16;
    EXPECT_EQ(RegEnumKeyExW(outside, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(outside);

    ASSERT_TRUE(CommitTransaction(m_transaction));
    EXPECT_EQ(readStoredValue((std::wstring(kProductKey) + L"\\Sub").c_str(), L"ThroughChild").data,
              bytesOf(DWORD{6}));
}

// Rolled back, or its handle closed uncommitted: the hive stays byte for byte as it was.
TEST_F(RegistryTransactionTest, AnUncommittedTransactionChangesNothing)
{
    // One body covers both endings, so each pass must leave a new transaction and key for the
    // next, and the last pair for TearDown.
    for (const bool rollBack : {true, false})
    {
        SCOPED_TRACE(rollBack ? "rolled back" : "closed");
        const std::string before = hiveText();
        ASSERT_EQ(setDword(m_key, L"Sub", L"Lost", 7), ERROR_SUCCESS);
        ASSERT_EQ(RegDeleteValueW(m_key, L"Before"), ERROR_SUCCESS);
        if (rollBack)
        {
            EXPECT_TRUE(RollbackTransaction(m_transaction));
        }
        EXPECT_TRUE(CloseHandle(m_transaction));
        // Cleared at once, so TearDown won't close it again if a later ASSERT ends the test.
        m_transaction = nullptr;

        EXPECT_EQ(hiveText(), before);
        EXPECT_EQ(readStoredValue(kProductKey, L"Before").data, bytesOf(DWORD{1}));
        EXPECT_FALSE(keyExists((std::wstring(kProductKey) + L"\\Sub").c_str()));
        // The key outlives its transaction only as a handle: a late write is refused instead of
        // falling through to the saved hive.
        EXPECT_EQ(setDword(m_key, nullptr, L"Late", 8), ERROR_TRANSACTION_NOT_ACTIVE);

        RegCloseKey(m_key);
        m_transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
        ASSERT_EQ(RegOpenKeyTransactedW(HKEY_CURRENT_USER, kProductKey, 0, KEY_ALL_ACCESS, &m_key,
                                        m_transaction, nullptr),
                  ERROR_SUCCESS);
    }
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(m_key)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE))
        << "a key handle is no transaction";
}

// The second process saves Theirs between two writes of the open transaction. A commit that put
// back the hive as it was when the transaction began would lose Theirs; it has to apply its own
// changes to the current state, which leaves Theirs=2, Ours=1 and OursBelow=3 in Sub.
TEST_F(RegistryTransactionTest, ASecondWritersChangesMadeMeanwhileAreKept)
{
    ASSERT_EQ(setDword(m_key, nullptr, L"Ours", 1), ERROR_SUCCESS);
    inChild(
        []
        {
            return writeStoredValue(kProductKey, L"Theirs", REG_DWORD, bytesOf(DWORD{2})) ==
                   ERROR_SUCCESS;
        });
    ASSERT_EQ(setDword(m_key, L"Sub", L"OursBelow", 3), ERROR_SUCCESS);

    ASSERT_TRUE(CommitTransaction(m_transaction));
    EXPECT_EQ(readStoredValue(kProductKey, L"Theirs").data, bytesOf(DWORD{2}));
    EXPECT_EQ(readStoredValue(kProductKey, L"Ours").data, bytesOf(DWORD{1}));
    EXPECT_EQ(readStoredValue((std::wstring(kProductKey) + L"\\Sub").c_str(), L"OursBelow").data,
              bytesOf(DWORD{3}));
}

// The transaction writes into a key that a second writer deleted meanwhile: the commit fails
// and the hive keeps the second writer's state.
TEST_F(RegistryTransactionTest, AChangeToAKeyDeletedMeanwhileFailsTheWholeCommit)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(m_key, L"Doomed", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // A write to a key that still exists: it must fail along with the one to Doomed, or the commit
    // would be partial.
    ASSERT_EQ(setDword(m_key, nullptr, L"Elsewhere", 2), ERROR_SUCCESS);
    ASSERT_EQ(setDword(key, nullptr, L"New", 3), ERROR_SUCCESS);
    RegCloseKey(key);
    // HKEY_CURRENT_USER is not in the transaction, so this delete is saved at once. The bytes are
    // taken after it, since the second writer's delete has to survive the failed commit.
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, m_doomed.c_str()), ERROR_SUCCESS);
    const std::string before = hiveText();

    EXPECT_FALSE(CommitTransaction(m_transaction));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_KEY_DELETED));
    EXPECT_EQ(hiveText(), before);
    EXPECT_EQ(readStoredValue(kProductKey, L"Elsewhere").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTransactionTest, KeysDeletedInsideAreGoneAtCommitOnly)
{
    ASSERT_EQ(
        RegDeleteKeyTransactedW(HKEY_CURRENT_USER, m_doomed.c_str(), 0, 0, m_transaction, nullptr),
        ERROR_SUCCESS);
    HKEY gone = nullptr;
    // The key is already gone when asked for through m_key, yet still there for a plain lookup.
    EXPECT_EQ(RegOpenKeyExW(m_key, L"Doomed", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(keyExists(m_doomed.c_str()));

    ASSERT_TRUE(CommitTransaction(m_transaction));
    EXPECT_FALSE(keyExists(m_doomed.c_str()));
}

// A commit killed between writing the new hive and renaming it over the old one.
TEST_F(RegistryTransactionTest, AnInterruptedCommitLeavesTheHiveWhole)
{
    ASSERT_EQ(setDword(m_key, L"Sub", L"Lost", 7), ERROR_SUCCESS);
    const std::string before = hiveText();
    // Forked by hand because inChild expects a normal exit with status 0, while this child has to
    // die from a signal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Set after the fork, so the parent's environment and its later calls are unaffected.
        const qelvane::test::ScopedEnvironmentVariable fault("QELVANE_REGISTRY_FAULT",
                                                             "kill-before-rename");
        CommitTransaction(m_transaction);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the commit was not interrupted";

    EXPECT_EQ(hiveText(), before);
    EXPECT_FALSE(keyExists((std::wstring(kProductKey) + L"\\Sub").c_str()));
    EXPECT_EQ(readStoredValue(kProductKey, L"Before").data, bytesOf(DWORD{1}));
}

TEST(RegistryTransactionHandleTest, CallsRefuseHandlesThatAreNoOpenTransaction)
{
    qelvane::test::TempPlatformRoot root;
    HKEY key = nullptr;
    EXPECT_EQ(
        RegOpenKeyTransactedW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key, nullptr, nullptr),
        ERROR_INVALID_HANDLE);
    EXPECT_EQ(CreateTransaction(nullptr, nullptr, 0, 0, 0, 1000, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    const HANDLE transaction = CreateTransaction(nullptr, nullptr, 0, 0, 0, 0, nullptr);
    // The variable keeps its old value after closing, so the calls below must recognise it as no
    // longer open.
    ASSERT_TRUE(CloseHandle(transaction));
    EXPECT_EQ(RegCreateKeyTransactedW(HKEY_CURRENT_USER, L"Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr, transaction, nullptr),
              ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CommitTransaction(transaction));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}
} // namespace
