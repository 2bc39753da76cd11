/*
 * Keeps saved games as files in a folder, one per name, and takes the player's name and picture
 * from a JSON profile. Each operation is a task on the worker whose returned closure logs the
 * warning and calls the answer. Signing in must come first, as it checks the folder and sets the
 * flag the other operations test. Nothing is cached: opening, reading and committing each go back
 * to the file, so changes made by other machines are seen.
 */
#include "platform/services/FolderGamesService.h"

#include <stb_image.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/core/Fields.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/services/SavedGameFile.h"

namespace bm {
namespace {

// Wall-clock time, stamped into the file at each commit. It plays no part in conflicts, which
// Commit settles by played time.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

struct Profile {
  std::string name;
  std::optional<PlayerPicture> picture;
};

// A profile file that cannot be opened gives an empty profile and no warning. Broken JSON or an
// unreadable picture sets the warning, and whatever was read up to then is still returned, so a
// bad picture does not cost the player the name.
Profile ReadProfile(const std::filesystem::path& file, std::string& warning) {
  Profile profile;
  std::ifstream in(file);
  if (!in) return profile;
  std::stringstream text;
  text << in.rdbuf();
  const JsonText parsed = ParseJsonText(text.str());
  const Json& j = parsed.value;
  if (!parsed || !j.is_object()) {
    warning = "games service: the profile " + file.string() + " is not a JSON object" +
              (parsed ? std::string() : " (" + parsed.error + ")") + "; no name or picture";
    return profile;
  }
  if (const auto n = j.find("name"); n != j.end() && n->is_string()) profile.name = *n;
  if (const auto p = j.find("picture"); p != j.end() && p->is_string() && !p->get<std::string>().empty()) {
    std::filesystem::path picture = p->get<std::string>();
    // A relative picture path counts from the profile's own folder, not the working directory:
    // "me.png" in "/data/profile.json" means "/data/me.png".
    if (picture.is_relative()) picture = file.parent_path() / picture;
    int w = 0, h = 0, channels = 0;
    // stbi_info reads the image's size from its header without decoding the pixels, so this stays
    // cheap for large pictures.
    if (stbi_info(picture.c_str(), &w, &h, &channels) == 1)
      profile.picture = PlayerPicture{w, h, picture.string(), Str(picture.filename().string(), " (", w, "x", h, ")")};
    else
      warning = "games service: the profile's picture " + picture.string() + " is not a readable image";
  }
  return profile;
}

}  // namespace

FolderGamesService::FolderGamesService(GamesServiceConfig config) : config_(std::move(config)) {}

// Signing in succeeds when the folder exists; the profile has no say in it. A repeated call checks
// again, and if the folder has gone it clears the name and picture and signs the player out.
void FolderGamesService::SignIn(SignInAnswer answer) {
  worker_.Post([this, answer = std::move(answer)]() -> ServiceWorker::Answer {
    std::error_code ec;
    const bool there = !config_.folder.empty() && std::filesystem::is_directory(config_.folder, ec);
    std::string warning;
    if (!there)
      warning = "games service: the saved-games folder \"" + config_.folder.string() + "\" is not there; not signed in";
    Profile profile = there ? ReadProfile(config_.profileFile, warning) : Profile{};
    {
      std::lock_guard lock(mutex_);
      name_ = profile.name;
      picture_ = profile.picture;
    }
    // Set after the name and picture, so on a first sign-in a caller that sees the flag finds the
    // new profile in place.
    signedIn_ = there;
    return [answer, there, warning] {
      if (!warning.empty()) LogWarning(warning);
      answer(there);
    };
  });
}

std::string FolderGamesService::PlayerName() const {
  std::lock_guard lock(mutex_);
  return signedIn_ ? name_ : "";
}

std::optional<PlayerPicture> FolderGamesService::Picture() const {
  std::lock_guard lock(mutex_);
  return signedIn_ ? picture_ : std::nullopt;
}

void FolderGamesService::Open(std::string name, DataSource, ConflictResolution, OpenAnswer answer) {
  worker_.Post([this, name = std::move(name), answer = std::move(answer)]() -> ServiceWorker::Answer {
    SavedGameMetadata game{name, 0, "", false};
    std::string warning;
    // The outer lambda sees the task's warning by reference and the inner one copies its text when
    // reply is called, so a warning has to be set before reply, not after.
    auto reply = [&warning, answer](ServiceStatus s, SavedGameMetadata g) -> ServiceWorker::Answer {
      return [=] {
        if (!warning.empty()) LogWarning(warning);
        answer(s, g);
      };
    };
    if (!signedIn_) return reply(ServiceStatus::NotSignedIn, game);
    if (!IsSavedGameName(name)) return reply(ServiceStatus::InternalError, game);
    std::error_code ec;
    // The folder can vanish after sign-in, for instance when a drive is unmounted; that is
    // reported as NetworkError instead of being taken for a game never saved.
    if (!std::filesystem::is_directory(config_.folder, ec)) return reply(ServiceStatus::NetworkError, game);
    // Only the metadata is used here; Read goes to the file again for the bytes.
    const SavedGameFileRead read = ReadSavedGameFile(config_.folder / (name + ".brinmoor-save"), false);
    if (read.status != ServiceStatus::Success) {
      warning = "games service: " + read.error;
      return reply(read.status, game);
    }
    game.playedTimeMs = read.game.metadata.playedTimeMs;
    game.description = read.game.metadata.description;
    game.isOpen = true;
    return reply(ServiceStatus::Success, game);
  });
}

void FolderGamesService::Read(const SavedGameMetadata& game, ReadAnswer answer) {
  worker_.Post([this, game, answer = std::move(answer)]() -> ServiceWorker::Answer {
    std::string warning;
    auto reply = [&warning, answer](ServiceStatus s, std::vector<std::uint8_t> d) -> ServiceWorker::Answer {
      return [=] {
        if (!warning.empty()) LogWarning(warning);
        answer(s, d);
      };
    };
    if (!signedIn_) return reply(ServiceStatus::NotSignedIn, {});
    if (!game.isOpen || !IsSavedGameName(game.name)) return reply(ServiceStatus::InternalError, {});
    // Not const, unlike the reads in Open and Commit, so that the data can be moved out below.
    SavedGameFileRead read = ReadSavedGameFile(config_.folder / (game.name + ".brinmoor-save"));
    if (read.status != ServiceStatus::Success) {
      warning = "games service: " + read.error;
      return reply(read.status, {});
    }
    return reply(ServiceStatus::Success, std::move(read.game.data));
  });
}

void FolderGamesService::Commit(const SavedGameMetadata& game, SavedGameUpdate update, std::vector<std::uint8_t> data,
                                CommitAnswer answer) {
  worker_.Post([this, game, update = std::move(update), data = std::move(data),
                answer = std::move(answer)]() -> ServiceWorker::Answer {
    std::string warning;
    auto reply = [&warning, answer](ServiceStatus s, SavedGameMetadata g) -> ServiceWorker::Answer {
      return [=] {
        if (!warning.empty()) LogWarning(warning);
        answer(s, g);
      };
    };
    if (!signedIn_) return reply(ServiceStatus::NotSignedIn, game);
    if (!game.isOpen || !IsSavedGameName(game.name)) return reply(ServiceStatus::InternalError, game);
    const auto file = config_.folder / (game.name + ".brinmoor-save");
    // Another machine may have committed through the synced folder since the open.
    const SavedGameFileRead stored = ReadSavedGameFile(file, false);
    // Only NetworkError stops the commit at this point. With any other failure status there is no
    // played time to compare, and the stored file is replaced.
    if (stored.status == ServiceStatus::NetworkError) {
      warning = "games service: " + stored.error;
      return reply(ServiceStatus::NetworkError, game);
    }
    // Success alone does not mean there was a file, hence the test of exists. The longer played
    // time wins and a tie is written: with 90000 stored, 60000 answers ConflictLost with the
    // stored metadata, while 90000 replaces the file.
    if (stored.status == ServiceStatus::Success && stored.exists &&
        stored.game.metadata.playedTimeMs > update.playedTimeMs)
      return reply(ServiceStatus::ConflictLost, stored.game.metadata);
    // A negative played time is stored as 0, and the answer returns this same metadata, so the
    // caller sees what the file holds.
    SavedGameFile saved{{game.name, std::max<std::int64_t>(0, update.playedTimeMs), update.description, true},
                        NowMs(), data};
    // An empty string from the writer means success.
    if (std::string error = WriteSavedGameFile(file, saved); !error.empty()) {
      warning = "games service: cannot write the saved game: " + error;
      return reply(ServiceStatus::NetworkError, game);
    }
    return reply(ServiceStatus::Success, saved.metadata);
  });
}

}  // namespace bm
