/*
 * Finds asset files by a path without extension and reads them whole as text. Locate joins the
 * path to the one process-wide root, LoadText reads what it finds, and both failure exits of
 * LoadText go through the once-per-path report.
 */
#include "platform/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace bm::Resources {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("BRINMOOR_ASSETS"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(BM_SOURCE_ASSETS);
  }();
  return root;
}

// Locked because background template loads reach this from other threads.
void ReportMissingOnce(std::string_view path) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> reported;
  std::lock_guard lock(mutex);
  if (reported.insert(std::string(path)).second)
    LogWarning("resource \"", path, "\" not found under ", Root().string());
}

}  // namespace

const std::filesystem::path& AssetRoot() { return Root(); }
void SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

std::optional<std::filesystem::path> Locate(std::string_view path) {
  if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
  // The order decides: with both Ships.xml and Ships.json present, "Ships" gives the xml. The
  // empty ending comes last, for paths that carry their own.
  for (const char* ext : {".xml", ".json", ".txt", ""}) {
    std::filesystem::path p = Root() / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
  auto file = Locate(path);
  if (!file) {
    ReportMissingOnce(path);
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    ReportMissingOnce(path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bm::Resources
