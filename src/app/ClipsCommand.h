#pragma once
// `brinmoor clips --out DIR [--only NAME]`: makes every sound of the game from its
// recipe and writes it as DIR/<name>.wav ("Effects/ShipBell" becomes
// DIR/Effects/ShipBell.wav), printing each one's length, peak and time to make.
#include <string>
#include <vector>

namespace bm {

std::string ClipsUsageText();
// `args` are the words after "clips". 0 when every clip was written, 1 when one
// could not be, 2 for bad arguments.
int RunClipsCommand(const std::vector<std::string>& args);

}  // namespace bm
