#include "platform/store/CorruptFile.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace bm {
namespace {

// A journal left beside a fresh file would be rolled into it, so the journals go
// along with the file they belong to.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-journal", "-wal", "-shm"};

std::string LocalTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path FreeName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
  std::filesystem::path candidate = base;
  std::error_code error;
  for (int n = 2; std::filesystem::exists(candidate, error) ||
                  std::filesystem::exists(candidate.string() + "-journal", error);
       ++n)
    candidate = Str(base, "-", n);
  return candidate;
}

}  // namespace

MovedAside MoveCorruptFileAside(const std::filesystem::path& file) {
  const std::filesystem::path target = FreeName(file);
  std::error_code error;
  std::filesystem::rename(file, target, error);
  if (error) return {{}, error.message()};
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = file.string() + std::string(suffix);
    if (!std::filesystem::exists(companion, error)) continue;
    std::filesystem::rename(companion, target.string() + std::string(suffix), error);
    if (error)  // the file itself is safe; a stale journal would only spoil the fresh store
      std::filesystem::remove(companion, error);
  }
  return {target, {}};
}

}  // namespace bm
