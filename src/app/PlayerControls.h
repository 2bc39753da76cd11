#pragma once
// The player's controls for a whole run, made before the first scene and kept
// across scenes: the key and gamepad bindings (assets/Input/Bindings.json), the
// operations they call (GameOperations.h) and the F1 list of keys
// (assets/UI/KeyHelp.json). Headless runs get the same, so replayed input sails
// the same ship.
namespace bm {

void CreatePlayerControls();

}  // namespace bm
