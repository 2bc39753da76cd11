/*
 * Reads and rewrites the JSON file that says where cloud saves go. LoadCloudSettings writes the
 * defaults when the file is absent; otherwise it copies each field into the service configuration
 * and then checks the chosen service, switching it off when its address or folder is unusable.
 * ForgetCloudPassword edits the same file after a sign-in. Both do nothing to the disk without a
 * data directory, and both write through WriteSettings.
 */
#include "persistence/CloudSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "menu/MenuSettings.h"
#include "platform/core/Fields.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"

namespace bm {
namespace {

constexpr const char* kFile = "cloud-settings.json";

Json Defaults() {
  return Json{{"service", "off"}, {"folder", ""},        {"server", "http://127.0.0.1:8750"},
              {"account", ""},    {"password", ""},      {"createAccount", false},
              {"caCertificate", ""}};
}

// Rewritten whole through a temporary file readable by its owner only (it may
// hold a password).
void WriteSettings(const std::filesystem::path& file, const Json& settings) {
  // The temporary file sits in the same directory so that the rename stays within one file system
  // and replaces the old file in a single step.
  const auto temp = file.parent_path() / (file.filename().string() + ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = settings.dump(1) + "\n";
  // A short write counts as a failure. The fsync comes before the rename so that a crash cannot
  // leave the final name on unwritten data; after a failure the temporary file is removed and the
  // old settings remain.
  const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) ::unlink(temp.c_str());
}

// The file's JSON; `error` says where it is damaged ("line 2, column 7: ...").
Json ReadSettings(const std::filesystem::path& file, bool& present, std::string& error) {
  std::ifstream in(file);
  present = static_cast<bool>(in);
  if (!present) return Json();
  std::stringstream text;
  text << in.rdbuf();
  JsonText parsed = ParseJsonText(text.str());
  error = std::move(parsed.error);
  return std::move(parsed.value);
}

// An empty path stays empty instead of becoming the data directory itself; the later test for a
// missing folder depends on this. A relative "saves" lands inside the data directory, an absolute
// path is kept.
std::filesystem::path InDataDirectory(const std::string& path) {
  const std::filesystem::path p = path;
  return p.empty() || p.is_absolute() ? p : DataDirectory() / p;
}

}  // namespace

CloudSettings LoadCloudSettings() {
  CloudSettings settings;
  // Set before the early returns so that each of them carries an address to ping; a valid server
  // replaces it further down.
  settings.pingAddress = LoadMenuSettings().pingAddress;
  const auto dir = DataDirectory();
  if (dir.empty()) return settings;
  const auto file = dir / kFile;
  bool present = false;
  std::string damage;
  const Json j = ReadSettings(file, present, damage);
  if (!present) {
    WriteSettings(file, Defaults());
    return settings;
  }
  if (!j.is_object()) {
    LogWarning(kFile, " in the data directory is not a JSON object", damage.empty() ? "" : " (" + damage + ")",
               "; cloud saves are off");
    return settings;
  }
  const Json defaults = Defaults();
  // A missing key takes its default silently, a key of the wrong type with a warning. Every key
  // asked for here must also be in Defaults(), because indexing a const Json with an absent key is
  // undefined.
  auto text = [&](const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return defaults[key].get<std::string>();
    if (it->is_string()) return it->get<std::string>();
    LogWarning(kFile, ": \"", key, "\" should be a text; the default is used");
    return defaults[key].get<std::string>();
  };
  GamesServiceConfig& c = settings.service;
  const std::string kind = text("service");
  if (kind == "folder") c.kind = GamesServiceKind::Folder;
  else if (kind == "server") c.kind = GamesServiceKind::Server;
  else if (kind != "off") LogWarning(kFile, ": \"service\" is \"off\", \"folder\" or \"server\", not \"", kind, "\"; cloud saves are off");
  c.folder = InDataDirectory(text("folder"));
  c.profileFile = dir / "profile.json";
  c.server = text("server");
  c.account = text("account");
  c.password = text("password");
  if (const auto it = j.find("createAccount"); it != j.end()) {
    if (it->is_boolean()) c.createAccount = it->get<bool>();
    else LogWarning(kFile, ": \"createAccount\" should be true or false; false is used");
  }
  c.caCertificate = InDataDirectory(text("caCertificate"));
  c.sessionFile = dir / "cloud-session";
  // These checks run after all fields are read and may set the kind to Off, which also skips the
  // folder steps below.
  if (c.kind == GamesServiceKind::Server) {
    if (!(c.server.starts_with("http://") || c.server.starts_with("https://"))) {
      LogWarning(kFile, ": \"server\" should begin with http:// or https://; cloud saves are off");
      c.kind = GamesServiceKind::Off;
    } else {
      settings.pingAddress = c.server;
    }
  }
  if (c.kind == GamesServiceKind::Folder && c.folder.empty()) {
    LogWarning(kFile, ": the service \"folder\" needs a \"folder\"; cloud saves are off");
    c.kind = GamesServiceKind::Off;
  }
  // Written only while the folder service is still chosen and no profile exists, so a name or
  // picture already entered is kept.
  if (c.kind == GamesServiceKind::Folder && !std::filesystem::exists(c.profileFile))
    std::ofstream(c.profileFile) << Json{{"name", ""}, {"picture", ""}}.dump(1) << "\n";
  return settings;
}

void ForgetCloudPassword() {
  const auto dir = DataDirectory();
  if (dir.empty()) return;
  const auto file = dir / kFile;
  bool present = false;
  std::string damage;
  // Works on the file's own JSON, not on loaded settings, so the other keys are written back with
  // their values.
  Json j = ReadSettings(file, present, damage);
  if (!present || !j.is_object()) return;
  const bool had = (j.contains("password") && j["password"] != "") || j.value("createAccount", false);
  // With nothing to take out, the file is not rewritten.
  if (!had) return;
  j["password"] = "";
  j["createAccount"] = false;
  WriteSettings(file, j);
}

}  // namespace bm
