// A fresh temporary folder for the life of the object, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qelvane::test
{
class TempFolder
{
public:
    // The folder's name starts with prefix.
    explicit TempFolder(std::string_view prefix = "qelvane-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes the bytes to a file of that name in the folder, replacing it; returns its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};
} // namespace qelvane::test
