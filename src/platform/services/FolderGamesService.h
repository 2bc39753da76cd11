#pragma once
// Saved games as files in a folder of the player's choosing (a folder a sync
// tool keeps in step between machines serves as the cloud), and the local player
// from a profile file: {"name": "...", "picture": "a PNG file"}.
//
// Signing in checks that the folder is there (a synced folder that is not
// mounted is not made anew) and reads the profile. A saved game NAME is the file
// NAME.brinmoor-save: JSON with its played time, description, time of saving and
// the data in base64. A commit writes a temporary file beside it, syncs it and
// renames it over the old one, so a crash leaves one whole version; a commit with
// a shorter played time than the stored one loses (ConflictLost).
#include <atomic>
#include <mutex>

#include "platform/services/GamesService.h"
#include "platform/services/GamesServices.h"
#include "platform/services/ServiceAnswers.h"

namespace bm {

class FolderGamesService : public GamesService {
 public:
  explicit FolderGamesService(GamesServiceConfig config);

  bool HasLocalPlayer() const override { return true; }
  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(SignInAnswer answer) override;
  std::string PlayerName() const override;
  std::optional<PlayerPicture> Picture() const override;

  void Open(std::string name, DataSource source, ConflictResolution resolution, OpenAnswer answer) override;
  void Read(const SavedGameMetadata& game, ReadAnswer answer) override;
  void Commit(const SavedGameMetadata& game, SavedGameUpdate update, std::vector<std::uint8_t> data,
              CommitAnswer answer) override;

 private:
  const GamesServiceConfig config_;
  std::atomic<bool> signedIn_{false};
  mutable std::mutex mutex_;  // the profile's name and picture, written by the worker
  std::string name_;
  std::optional<PlayerPicture> picture_;
  ServiceWorker worker_;  // last: its thread ends before the rest goes
};

}  // namespace bm
