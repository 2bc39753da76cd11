#pragma once
// How the running mission stands, as the player sees it: its result window open
// (completed, or failed once the ship was lost), the ship lost before that, or
// still under way.
#include <string_view>

namespace bm {

enum class MissionOutcome { NONE, COMPLETED, FAILED, LOST };

MissionOutcome CurrentMissionOutcome();
// "completed", "failed", "lost"; empty for NONE.
std::string_view MissionOutcomeName(MissionOutcome outcome);

}  // namespace bm
