/*
 * Creates a uniquely named folder, reads and writes files below it, and deletes it in the
 * destructor. Paths are joined with the standard operator, under which an absolute argument
 * replaces the folder, so callers must pass relative ones.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumvale-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = pattern;
}

TempDir::~TempDir()
{
    // A test may have taken away the folder's permissions, which would block removal, so the
    // owner's are added back. The error code keeps both calls from throwing out of a destructor.
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative, std::string_view bytes) const
{
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::optional<std::string> TempDir::Read(const std::filesystem::path& relative) const
{
    std::ifstream in(path_ / relative, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(const std::filesystem::path& relative) const
{
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::exists(path_ / relative, error);
}

} // namespace testsupport
