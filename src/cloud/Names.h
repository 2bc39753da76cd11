#pragma once
// The names a client may give: account names and saved-game names, a short safe
// set of characters so that a name is never a path, a query or a markup.
#include <string_view>

namespace bm::cloud {

// 1–64 of A–Z a–z 0–9 _ - . , not starting with '.'.
bool IsValidSavedGameName(std::string_view name);
// 1–32 of A–Z a–z 0–9 _ - . , not starting with '.'.
bool IsValidAccountName(std::string_view name);

}  // namespace bm::cloud
