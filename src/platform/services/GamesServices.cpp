/*
 * Keeps at most one games service at a time for the whole program, in a function-local static
 * beside the settings it was built from. Activate compares new settings with the kept ones and
 * rebuilds the service only when they differ, so a pointer from Active() holds until the next
 * rebuild or Reset(). Attaching gives the current engine a system whose BeginFrame dispatches the
 * queued answers, which is how the services' callbacks reach the main thread.
 */
#include "platform/services/GamesServices.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/services/CloudGamesService.h"
#include "platform/services/FolderGamesService.h"
#include "platform/services/ServiceAnswers.h"

namespace bm {
namespace {

struct ActiveService {
  GamesServiceConfig config;
  std::unique_ptr<GamesService> service;
};

ActiveService& Current() {
  static ActiveService active;
  return active;
}

// Runs the services' answers at the start of each frame of the engine.
class ServiceAnswersSystem : public EngineSystem {
 public:
  void BeginFrame() override { ServiceAnswers::Dispatch(); }
};

}  // namespace

std::string_view StatusName(ServiceStatus status) {
  switch (status) {
    case ServiceStatus::Success: return "Success";
    case ServiceStatus::NotSignedIn: return "NotSignedIn";
    case ServiceStatus::NetworkError: return "NetworkError";
    case ServiceStatus::Timeout: return "Timeout";
    case ServiceStatus::ConflictLost: return "ConflictLost";
    case ServiceStatus::BadData: return "BadData";
    case ServiceStatus::InternalError: return "InternalError";
  }
  return "InternalError";
}

bool IsSavedGameName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  // The cast is needed because std::isalnum is undefined for negative values, which a byte above
  // 127 is where char is signed.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

void ServiceAnswers::Attach() {
  if (Engine::HasCurrent()) Engine::Current().System<ServiceAnswersSystem>();
}

void GamesServices::Activate(const GamesServiceConfig& config) {
  ServiceAnswers::Attach();
  ActiveService& active = Current();
  if (active.service && active.config.SameService(config)) return;
  // The old service is destroyed before the new one is built, so the two do not work on the same
  // folder or session file at once.
  active.service.reset();
  active.config = config;
  switch (config.kind) {
    case GamesServiceKind::Off: break;
    case GamesServiceKind::Folder: active.service = std::make_unique<FolderGamesService>(config); break;
    case GamesServiceKind::Server: active.service = std::make_unique<CloudGamesService>(config); break;
  }
}

GamesService* GamesServices::Active() { return Current().service.get(); }

void GamesServices::Reset() {
  Current().service.reset();
  Current().config = {};
}

}  // namespace bm
