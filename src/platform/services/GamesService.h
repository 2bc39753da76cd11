#pragma once
// The games service the game signs in to and keeps its saved games with: a local
// player (signed in or not, a name, a picture) and saved games by name that are
// opened (with conflicts between versions resolved), read and committed with
// their played time and a description.
//
// Every answer is a callback run on the main thread in a later frame (see
// ServiceAnswers.h); the work behind it runs on the service's worker thread.
// Callers that may be gone by then guard their callbacks themselves.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

enum class ServiceStatus {
  Success,
  NotSignedIn,     // no player, or the service no longer takes the player's session
  NetworkError,    // the service could not be reached (or its folder is not there)
  Timeout,         // no answer in time
  ConflictLost,    // the stored version won the conflict rule (a longer played time)
  BadData,         // what was stored is not a saved game of this service
  InternalError,   // the service refused the request or failed itself
};
std::string_view StatusName(ServiceStatus status);

// Saved-game names: 1-64 letters, digits, "_", "-" and ".", not starting with a
// dot (they become file names and parts of addresses).
bool IsSavedGameName(std::string_view name);

// Where an open takes the saved game from.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
// Which version an open keeps when two disagree.
enum class ConflictResolution { UseLongestPlaytime };

struct SavedGameMetadata {
  std::string name;
  std::int64_t playedTimeMs = 0;  // 0 for a saved game not committed yet
  std::string description;
  bool isOpen = false;
};

struct SavedGameUpdate {
  std::int64_t playedTimeMs = 0;
  std::string description;
};

struct PlayerPicture {
  int width = 0, height = 0;
  std::string file;         // a PNG on this machine
  std::string description;  // what the log says of it
};

class GamesService {
 public:
  using SignInAnswer = std::function<void(bool signedIn)>;
  using OpenAnswer = std::function<void(ServiceStatus, SavedGameMetadata)>;
  using ReadAnswer = std::function<void(ServiceStatus, std::vector<std::uint8_t>)>;
  using CommitAnswer = std::function<void(ServiceStatus, SavedGameMetadata)>;

  virtual ~GamesService() = default;

  // The game's idea of "the platform has a local player": one is configured.
  virtual bool HasLocalPlayer() const = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void SignIn(SignInAnswer answer) = 0;
  // "" until the service knows it.
  virtual std::string PlayerName() const = 0;
  virtual std::optional<PlayerPicture> Picture() const = 0;

  virtual void Open(std::string name, DataSource source, ConflictResolution resolution, OpenAnswer answer) = 0;
  virtual void Read(const SavedGameMetadata& game, ReadAnswer answer) = 0;
  virtual void Commit(const SavedGameMetadata& game, SavedGameUpdate update, std::vector<std::uint8_t> data,
                      CommitAnswer answer) = 0;
};

}  // namespace bm
