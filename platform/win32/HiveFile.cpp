#include "HiveFile.h"

#include "HiveText.h"
#include "PlatformRoot.h"
#include "winerror.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace win32::detail
{
namespace
{
// Holds an advisory lock on the lock file for its life.
class FileLock
{
public:
    FileLock(const std::string& path, int operation)
        : m_fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd < 0)
            return;
        while (flock(m_fd, operation) != 0)
        {
            if (errno != EINTR)
            {
                close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

// What a hive file holds; exists is false when there is no file.
struct HiveFileText
{
    bool exists = false;
    std::string text;
};

// Nothing when the file cannot be read.
std::optional<HiveFileText> readHiveFile(const std::string& path)
{
    // Not blocking, so that a FIFO in the hive's place is refused instead of waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(HiveFileText{}) : std::nullopt;
    struct stat status = {};
    // A folder or a FIFO in its place is no hive, and not read.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(fd);
        return std::nullopt;
    }
    // Hives are replaced whole by a rename, never written in place, so the size the file has
    // now is all there is to read.
    HiveFileText file{true, std::string(static_cast<std::size_t>(status.st_size), '\0')};
    std::size_t size = 0;
    while (size < file.text.size())
    {
        const ssize_t result = ::read(fd, file.text.data() + size, file.text.size() - size);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
        {
            close(fd);
            if (result < 0)
                return std::nullopt;
            file.text.resize(size);
            return file;
        }
        size += static_cast<std::size_t>(result);
    }
    close(fd);
    return file;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size())
    {
        const ssize_t result = write(fd, text.data() + written, text.size() - written);
        if (result < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

void syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// Lets tests kill a save between writing the temporary file and renaming it.
void faultBeforeRename()
{
    const char* fault = std::getenv("QELVANE_REGISTRY_FAULT");
    if (fault && std::strcmp(fault, "kill-before-rename") == 0)
        std::raise(SIGKILL);
}
} // namespace

HiveFile::HiveFile(std::string rootName) : m_rootName(std::move(rootName)) {}

std::shared_ptr<const HiveFile::Files> HiveFile::files() const
{
    std::string root = platformRootText();
    {
        const std::lock_guard guard(m_cacheMutex);
        if (m_files && m_files->root == root)
            return m_files;
    }
    auto names = std::make_shared<Files>();
    names->folder = root;
    if (names->folder.empty() || names->folder.back() != '/')
        names->folder += '/';
    names->folder += "registry";
    names->hive = names->folder + '/' + m_rootName + ".hive";
    names->lock = names->folder + '/' + m_rootName + ".lock";
    names->temporary = names->hive + ".tmp";
    names->root = std::move(root);
    const std::lock_guard guard(m_cacheMutex);
    m_files = names;
    return names;
}

std::filesystem::path HiveFile::hivePath() const
{
    return files()->hive;
}

LONG HiveFile::read(const std::function<LONG(const RegistryKey&)>& inspect) const
{
    const std::optional<HiveFileText> file = readHiveFile(files()->hive);
    if (!file)
        return ERROR_BADDB;
    if (!file->exists)
    {
        const RegistryKey empty;
        return inspect(empty);
    }
    const std::shared_ptr<const ParsedHive> hive = parsedHive(file->text);
    if (!hive)
        return ERROR_BADDB;
    return inspect(hive->root);
}

LONG HiveFile::copy(RegistryKey& copy) const
{
    const std::optional<HiveFileText> file = readHiveFile(files()->hive);
    if (!file)
        return ERROR_BADDB;
    if (!file->exists)
    {
        copy = RegistryKey();
        return ERROR_SUCCESS;
    }
    // Copying the hive last read or saved costs less than parsing its text again.
    const std::shared_ptr<const ParsedHive> hive = parsedHive(file->text);
    if (!hive)
        return ERROR_BADDB;
    copy = hive->root.copy();
    return ERROR_SUCCESS;
}

LONG HiveFile::update(const std::function<LONG(RegistryKey&, bool& changed)>& change) const
{
    const std::shared_ptr<const Files> fileNames = files();
    const Files& names = *fileNames;
    std::optional<FileLock> lock;
    lock.emplace(names.lock, LOCK_EX);
    if (!lock->held())
    {
        // The first change of a root makes its folder.
        std::error_code error;
        std::filesystem::create_directories(names.folder, error);
        lock.emplace(names.lock, LOCK_EX);
        if (!lock->held())
            return ERROR_CANTWRITE;
    }
    std::optional<HiveFileText> file = readHiveFile(names.hive);
    if (!file)
        return ERROR_BADDB;
    // The change works on a hive out of the cache, so that a failed save leaves no changed
    // hive there.
    auto root = file->exists ? hiveToChange(file->text) : RegistryKey();
    if (!root)
        return ERROR_BADDB;
    bool changed = false;
    const LONG result = change(*root, changed);
    if (!changed)
    {
        // Still the file's hive.
        if (file->exists)
            remember(std::make_shared<ParsedHive>(std::move(file->text), std::move(*root)));
        return result;
    }
    if (result != ERROR_SUCCESS)
        return result;
    std::string text = writeHiveText(*root);
    if (!save(names, text))
        return ERROR_CANTWRITE;
    remember(std::make_shared<ParsedHive>(std::move(text), std::move(*root)));
    return ERROR_SUCCESS;
}

std::optional<RegistryKey> HiveFile::hiveToChange(const std::string& text) const
{
    {
        const std::lock_guard guard(m_cacheMutex);
        if (m_cache && m_cache.use_count() == 1 && m_cache->text == text)
        {
            RegistryKey root = std::move(m_cache->root);
            m_cache.reset();
            return root;
        }
    }
    return readHiveText(text);
}

std::shared_ptr<const HiveFile::ParsedHive> HiveFile::parsedHive(const std::string& text) const
{
    {
        const std::lock_guard guard(m_cacheMutex);
        if (m_cache && m_cache->text == text)
            return m_cache;
    }
    std::optional<RegistryKey> root = readHiveText(text);
    if (!root)
        return nullptr;
    auto hive = std::make_shared<ParsedHive>(text, std::move(*root));
    remember(hive);
    return hive;
}

void HiveFile::remember(std::shared_ptr<ParsedHive> hive) const
{
    const std::lock_guard guard(m_cacheMutex);
    m_cache = std::move(hive);
}

bool HiveFile::save(const Files& names, const std::string& text) const
{
    // Only the holder of the exclusive lock writes the temporary file, so a
    // leftover of a crashed save is simply overwritten.
    const int fd = open(names.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    if (close(fd) != 0 || !written)
    {
        unlink(names.temporary.c_str());
        return false;
    }
    faultBeforeRename();
    if (rename(names.temporary.c_str(), names.hive.c_str()) != 0)
    {
        unlink(names.temporary.c_str());
        return false;
    }
    syncFolder(names.folder);
    return true;
}
} // namespace win32::detail
