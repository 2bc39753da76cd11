/*
 * Reads and writes one saved game as a JSON file. Reading goes from cheap checks to costly ones:
 * existence, size, JSON shape, then base64, and the first that fails sets the status and an error
 * text. Writing builds the whole text in memory, puts it on disk under a temporary name and only
 * then renames it over the real one, so a reader finds either the old version or the new.
 */
#include "platform/services/SavedGameFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Fields.h"
#include "platform/core/JsonText.h"
#include "platform/services/Base64.h"

namespace bm {
namespace {

// write() may take only part of the text, so each round goes on from `done`. An interrupted call
// is repeated; any other error, or no progress, ends it with false and errno left for the caller.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

SavedGameFileRead ReadSavedGameFile(const std::filesystem::path& file, bool withData) {
  SavedGameFileRead read;
  std::error_code ec;
  // exists() gives false both for a missing file and for a failed lookup; only the latter sets
  // `ec`. A missing file thus returns Success with `exists` false.
  if (!std::filesystem::exists(file, ec)) {
    if (ec) {
      read.status = ServiceStatus::NetworkError;
      read.error = file.string() + ": " + ec.message();
    }
    return read;  // no saved game yet: an empty one
  }
  // Set before the content is checked, so a damaged file is reported as BadData with `exists` true
  // and is not mistaken for a game never saved.
  read.exists = true;
  const auto size = std::filesystem::file_size(file, ec);
  auto bad = [&](std::string why) {
    read.status = ServiceStatus::BadData;
    read.error = file.string() + ": " + why;
    return read;
  };
  if (ec || size > kLargestSavedGameBytes) return bad(ec ? ec.message() : "larger than a saved game");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    read.status = ServiceStatus::NetworkError;
    read.error = file.string() + ": cannot be opened";
    return read;
  }
  std::stringstream text;
  text << in.rdbuf();
  const JsonText parsed = ParseJsonText(text.str());
  if (!parsed) return bad("not a saved game (" + parsed.error + ")");
  const Json& j = parsed.value;
  if (!j.is_object()) return bad("not a saved game (no JSON object)");
  const auto played = j.find("playedTimeMs");
  const auto data = j.find("data");
  if (played == j.end() || !played->is_number_integer() || data == j.end() || !data->is_string())
    return bad("not a saved game (played time or data missing)");
  std::optional<std::vector<std::uint8_t>> bytes;
  // The assignment inside the condition runs only when the data is wanted; otherwise `bytes` stays
  // empty and the game's data is left empty too.
  if (withData && !(bytes = DecodeBase64(data->get<std::string>()))) return bad("its data is not base64");
  // A negative stored time counts as 0. The stored name is not taken over, so metadata.name stays
  // empty for the caller to fill.
  read.game.metadata.playedTimeMs = std::max<std::int64_t>(0, played->get<std::int64_t>());
  if (const auto d = j.find("description"); d != j.end() && d->is_string()) read.game.metadata.description = *d;
  if (const auto s = j.find("savedAtMs"); s != j.end() && s->is_number_integer()) read.game.savedAtMs = *s;
  if (bytes) read.game.data = std::move(*bytes);
  return read;
}

std::string WriteSavedGameFile(const std::filesystem::path& file, const SavedGameFile& game) {
  const Json j = {{"name", game.metadata.name},
                  {"playedTimeMs", game.metadata.playedTimeMs},
                  {"description", game.metadata.description},
                  {"savedAtMs", game.savedAtMs},
                  {"data", EncodeBase64(game.data)}};
  // With `replace`, invalid UTF-8 in a name or description becomes the replacement character; the
  // default handling would throw.
  const std::string text = j.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
  // Lies in the same folder because rename() cannot cross file systems. For "a.brinmoor-save" and
  // process 42 it is ".a.brinmoor-save.tmp-42".
  const auto temp = file.parent_path() / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return temp.string() + ": " + std::strerror(errno);
  // The content must be on disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Saved at once, since close() and unlink() may overwrite errno before the message is built.
  const int writeError = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    return temp.string() + ": " + std::strerror(writeError);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temp.c_str());
    return file.string() + ": " + std::strerror(renameError);
  }
  // The rename itself reaches the disk with the folder.
  if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // A failed open or fsync of the folder is not reported: the new version already stands under its
  // name.
  return "";
}

}  // namespace bm
