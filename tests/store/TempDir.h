/*
 * Gives a test its own directory for the length of a scope, with helpers that read and write whole
 * files as raw bytes.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its contents
// when the helper goes out of scope.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace bm::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brinmoor-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so path_ is taken only afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  // A copy's destructor would delete the folder under the original.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, as an empty one does.
inline std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes as this statement ends, so the bytes can be read back at once.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace bm::test
