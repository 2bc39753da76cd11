#pragma once
// How the player is sailing: a numbered mission or free sailing from a port.
// Stored as its number under "gameModeSelected".
namespace bm {

enum class GameMode : int { MISSION = 0, FREE_SAILING = 1 };

}  // namespace bm
