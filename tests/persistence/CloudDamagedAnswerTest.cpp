// Damaged answers of the cloud, as the menu meets them: from a server on 127.0.0.1
// that answers what each case gives it, and from the saved-games folder and the
// player's files. Each is logged with what is wrong and where ("line 2, column
// 19"), no transfer counts as done, the device's progress stays as it was, and the
// menu goes on; mended, the next visit loads.
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "persistence/CloudSaveFixture.h"

namespace bm {
namespace {

using P = PlayerPrefsManager;

// An HTTP server on a free port of 127.0.0.1 that signs anyone in and answers the
// saved game's read with whatever it is given.
class AnsweringServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  AnsweringServer() {
    http_.Post("/v1/sessions", [this](const httplib::Request&, httplib::Response& res) { Give(signIn_, res); });
    http_.Get("/v1/saves/GameData", [this](const httplib::Request&, httplib::Response& res) { Give(save_, res); });
    port_ = http_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) ADD_FAILURE() << "no free port on 127.0.0.1";
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~AnsweringServer() {
    http_.stop();
    thread_.join();
  }

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Answers(Answer signIn, Answer save) {
    std::lock_guard lock(mutex_);
    signIn_ = std::move(signIn);
    save_ = std::move(save);
  }

 private:
  void Give(const Answer& answer, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  }

  httplib::Server http_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  Answer signIn_, save_;
};

struct DamagedCloud : test::CloudSave {
  // A fresh device that has never loaded, with progress of its own.
  void FreshDeviceWithProgress() {
    NewDevice();
    P::SetUnlockedMission(2);
    P::SetLoadedCloudData(0);
  }
  // The menu visit after the damage: the warning and the failure the menu logs
  // (when given) once each (the settings file is read once a visit, though both
  // the cloud save and the connection check go by it), and nothing loaded.
  void ExpectNothingLoaded(const std::string& warning, const char* failure) {
    log.clear();
    Open(1);
    EXPECT_EQ(Warnings(warning), 1) << LogText();
    if (*failure) {
      EXPECT_EQ(Warnings(failure), 1) << LogText();
    }
    EXPECT_NE(Status(), "Cloud Load Complete");
    EXPECT_EQ(P::UnlockedMission(), 2);
    EXPECT_EQ(P::LoadedCloudData(), 0);  // it loads again at the next visit
    ASSERT_TRUE(PlayGamesManager::instance.get()) << "the menu is gone";
    EXPECT_FALSE(PlayGamesManager::instance.get()->isProcessing());
  }
  std::string LogText() const {
    std::string all;
    for (const auto& line : log) all += line + "\n";
    return all;
  }
};

TEST_F(DamagedCloud, AServersDamagedOrHugeAnswerIsNamedWithWhereItGoesWrong) {
  AnsweringServer server;
  const std::string token = "{\"token\": \"" + std::string(64, 'a') + "\"}";
  // A new start of the game with the player's settings: it signs in again (a
  // session once made, the game forgets the password).
  auto restart = [&] {
    GamesServices::Reset();
    std::filesystem::remove(data / "cloud-session");
    Settings({{"service", "server"}, {"server", server.address()}, {"account", "ann"}, {"password", "sea-legs-42"}});
  };
  const std::string read = "games service: the answer of " + server.address() + " to GET /v1/saves/GameData";
  const struct {
    const char* name;
    AnsweringServer::Answer signIn, save;
    std::string warning;
    const char* failure;
  } cases[] = {
      {"a saved game cut off on its second line", {200, token}, {200, "{\"data\": \"AAA=\",\n \"playedTimeMs\": 5"},
       read + " is unreadable: line 2, column 19: syntax error", "Error opening Saved GameBadData"},
      {"a saved game nested 100,000 deep", {200, token}, {200, std::string(100000, '[')},
       read + " is unreadable: line 1, column 129: nested deeper than 128 levels", "Error opening Saved GameBadData"},
      {"20 MB of answer", {200, token}, {200, "{\"data\": \"" + std::string(20 << 20, 'A') + "\"}"},
       read + " is unreadable: larger than 16 MB, left unread", "Error opening Saved GameBadData"},
      {"JSON, but no saved game", {200, token}, {200, "{\"data\": 5}"}, read + " holds no saved game",
       "Error opening Saved GameBadData"},
      {"a server fault with a page of its own", {200, token}, {500, "<html>fault</html>"},
       read + " is unreadable: line 1, column 1: syntax error", "Error opening Saved GameInternalError"},
      {"a damaged sign-in answer", {200, "{\"token\": "}, {404, ""},
       "refused to sign in ann: HTTP 200 (its answer is no JSON: line 1, column 11: syntax error", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    server.Answers(c.signIn, c.save);
    FreshDeviceWithProgress();
    ExpectNothingLoaded(c.warning, c.failure);
    if (HasFatalFailure()) return;
  }
  // Mended (a saved game never committed), the fresh device loads.
  restart();
  server.Answers({200, token}, {404, ""});
  FreshDeviceWithProgress();
  Open(1);
  EXPECT_EQ(Status(), "Cloud Load Complete");
  EXPECT_EQ(P::LoadedCloudData(), 1);
}

TEST_F(DamagedCloud, ADamagedSavedGameProfileOrSettingsFileIsNamedWithWhereItGoesWrong) {
  const std::string saved = SavedGame().string();
  const struct {
    const char* name;
    std::filesystem::path file;
    std::string text;
    std::string warning;
    const char* failure;
  } cases[] = {
      {"a saved game with a slip on its third line", SavedGame(), "{\n \"playedTimeMs\": 5,\n \"data\": AAA=\"\n}",
       saved + ": not a saved game (line 3, column 10: syntax error", "Error opening Saved GameBadData"},
      {"a saved game of arrays 100,000 deep", SavedGame(), std::string(100000, '['),
       saved + ": not a saved game (line 1, column 129: nested deeper than 128", "Error opening Saved GameBadData"},
      {"the cloud settings cut off", data / "cloud-settings.json", "{\"service\": \"folder\", \"folder\": ",
       "cloud-settings.json in the data directory is not a JSON object (line 1, column 33: syntax error", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings({{"service", "folder"}, {"folder", "synced"}});
    std::ofstream(c.file) << c.text;
    FreshDeviceWithProgress();
    ExpectNothingLoaded(c.warning, c.failure);
    if (HasFatalFailure()) return;
    std::filesystem::remove(SavedGame());
  }
  // A damaged profile leaves the player nameless, and the saved game still loads.
  Settings({{"service", "folder"}, {"folder", "synced"}});
  std::ofstream(data / "profile.json") << "{\"name\": \"Ann\" \"picture\": \"\"}";
  FreshDeviceWithProgress();
  log.clear();
  Open(1);
  EXPECT_EQ(Warnings("games service: the profile " + (data / "profile.json").string() +
                     " is not a JSON object (line 1, column 24: syntax error"),
            1)
      << LogText();
  EXPECT_EQ(Status(), "Cloud Load Complete");
}

}  // namespace
}  // namespace bm
