#pragma once
// A copy of the game's assets in a temporary folder, for runs of the real program
// on content a test has damaged (BRINMOOR_ASSETS points the program at it).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace bm::testing {

class AssetsCopy {
 public:
  AssetsCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brinmoor-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    std::filesystem::copy(BM_SOURCE_ASSETS, root_ / "assets", std::filesystem::copy_options::recursive);
  }
  ~AssetsCopy() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  AssetsCopy(const AssetsCopy&) = delete;
  AssetsCopy& operator=(const AssetsCopy&) = delete;

  std::filesystem::path assets() const { return root_ / "assets"; }
  // A folder beside the assets for the run's progress.
  std::filesystem::path data() const { return root_ / "data"; }
  // The file at `path` under assets/, as the program reads it.
  std::string Read(const std::string& path) const {
    std::ifstream in(assets() / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& path, const std::string& text) const {
    std::ofstream(assets() / path, std::ios::binary | std::ios::trunc) << text;
  }
  void Remove(const std::string& path) const { std::filesystem::remove(assets() / path); }
  // The command that runs the program on this copy, with its own data folder.
  std::string Command(const std::string& args) const {
    return "BRINMOOR_ASSETS='" + assets().string() + "' " + BM_BRINMOOR_EXE + " " + args + " --data-dir '" +
           data().string() + "' 2>&1";
  }

 private:
  std::filesystem::path root_;
};

}  // namespace bm::testing
