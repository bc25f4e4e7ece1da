// The file of one registry root under $QELVANE_PLATFORM_ROOT/registry/.
//
// Every change is a read-modify-write under an exclusive lock on a lock file
// beside the hive: the new hive is written to a temporary file, flushed to disk
// and renamed over the old one, so that a crash or a second process never
// loses or tears a hive. Readers take the current file under a shared lock.
#pragma once

#include "RegistryKey.h"

#include <filesystem>
#include <functional>
#include <string>

namespace win32::detail
{
class HiveFile
{
public:
    // rootName names the files, e.g. "HKEY_CURRENT_USER".
    explicit HiveFile(std::string rootName);

    // Reads the hive (empty when it does not exist yet) and hands it to
    // inspect; returns ERROR_BADDB for an unreadable hive, else what inspect returns.
    LONG read(const std::function<LONG(RegistryKey&)>& inspect) const;

    // Reads the hive, lets change modify it, and saves it when change says it
    // changed something. Errors of change are returned as they are and nothing is
    // saved; a hive that cannot be read is never overwritten.
    LONG update(const std::function<LONG(RegistryKey&, bool& changed)>& change) const;

    std::filesystem::path hivePath() const;

private:
    std::filesystem::path folder() const;
    std::filesystem::path lockPath() const;
    std::filesystem::path temporaryPath() const;
    bool save(const RegistryKey& root) const;

    std::string m_rootName;
};
} // namespace win32::detail
