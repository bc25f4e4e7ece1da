// The file of one registry root under $QELVANE_PLATFORM_ROOT/registry/.
//
// Every change is a read-modify-write under an exclusive lock on a lock file
// beside the hive: the new hive is written to a temporary file, flushed to disk
// and renamed over the old one, so that a crash or a second process never
// loses or tears a hive. Readers take no lock: the file they open is a whole hive, the one
// before or after any change under way. A file that still holds the text last read or written
// is not parsed again.
#pragma once

#include "RegistryKey.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace win32::detail
{
class HiveFile
{
public:
    // rootName names the files, e.g. "HKEY_CURRENT_USER".
    explicit HiveFile(std::string rootName);

    // Reads the hive (empty when it does not exist yet) and hands it to
    // inspect; returns ERROR_BADDB for an unreadable hive, else what inspect returns.
    LONG read(const std::function<LONG(const RegistryKey&)>& inspect) const;

    // Reads the hive, lets change modify it, and saves it when change says it
    // changed something. Errors of change are returned as they are and nothing is
    // saved; a hive that cannot be read is never overwritten.
    LONG update(const std::function<LONG(RegistryKey&, bool& changed)>& change) const;

    // A copy of the hive as it is now (empty when it does not exist yet), for a transaction
    // to change; ERROR_BADDB for an unreadable hive.
    LONG copy(RegistryKey& copy) const;

    std::filesystem::path hivePath() const;

private:
    // The hive's folder and files under the platform root they were named for; plain text, so
    // that naming them costs no parsing.
    struct Files
    {
        std::string root;
        std::string folder;
        std::string hive;
        std::string lock;
        std::string temporary;
    };
    // The files under the platform root as it is read now; named anew only when it changed.
    std::shared_ptr<const Files> files() const;
    bool save(const Files& names, const std::string& text) const;

    // A hive with the text it was read from or written as.
    struct ParsedHive
    {
        ParsedHive(std::string hiveText, RegistryKey hiveRoot)
            : text(std::move(hiveText)), root(std::move(hiveRoot))
        {
        }

        std::string text;
        RegistryKey root;
    };
    // The hive of the file's current text, parsed only when that text is not the cached one;
    // null when the file cannot be read. The caller holds the lock.
    std::shared_ptr<const ParsedHive> parsedHive(const std::string& text) const;
    // The hive of the file's current text for a change to work on: the cached one taken out of
    // the cache when nobody else holds it, else parsed. The caller holds the exclusive lock.
    std::optional<RegistryKey> hiveToChange(const std::string& text) const;
    void remember(std::shared_ptr<ParsedHive> hive) const;

    std::string m_rootName;
    mutable std::mutex m_cacheMutex;
    mutable std::shared_ptr<ParsedHive> m_cache;
    mutable std::shared_ptr<const Files> m_files;
};
} // namespace win32::detail
