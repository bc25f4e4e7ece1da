/*
 * Makes the process's scratch folder on the first call of Scratch and hands the same path to later
 * calls. Making it also points QELVANE_PLATFORM_ROOT at it, so Scratch must run before anything
 * reads that variable. WriteFile then puts each input into a file, and failures are thrown as
 * runtime_error.
 */
#include "FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace qelvane::fuzz
{
namespace
{
std::filesystem::path MakeScratch()
{
    // With an error code, is_directory answers false instead of throwing, and the system's
    // temporary folder is used.
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(memory, error)
                                           ? memory
                                           : std::filesystem::temp_directory_path();
    // mkdtemp replaces the six X's in place, so pattern holds the real path afterwards.
    std::string pattern = (base / "qelvane-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder in " + base.string());
    setenv("QELVANE_PLATFORM_ROOT", pattern.c_str(), 1);
    return pattern;
}
} // namespace

const std::filesystem::path& Scratch()
{
    static const std::filesystem::path folder = []
    {
        std::filesystem::path made = MakeScratch();
        std::atexit(
            []
            {
                std::error_code error;
                std::filesystem::remove_all(Scratch(), error);
            });
        return made;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    // Truncation keeps the tail of a longer earlier input out of this one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}
} // namespace qelvane::fuzz
