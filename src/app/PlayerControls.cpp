/*
 * Builds one object that holds both operations and bindings, and a second from the key list's
 * template; without that template the run simply has no F1 list.
 */
#include "app/PlayerControls.h"

#include "app/GameOperations.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/InputBindings.h"

namespace bm {

void CreatePlayerControls() {
  GameObject* controls = CreateGameObject("PlayerControls");
  controls->AddComponent<GameOperations>();
  controls->AddComponent<InputBindings>();
  DontDestroyOnLoad(controls);
  if (auto help = Resources::LoadTemplate("UI/KeyHelp"))  // a missing one is logged by the store
    DontDestroyOnLoad(Instantiate(*help));
}

}  // namespace bm
