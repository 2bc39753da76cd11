#pragma once
// The resource store: text resources and object templates by path under assets/.
// A missing resource is reported once in the log with its path and comes back empty.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

class Template;

namespace Resources {

// The folder that holds the game's assets (default: the source tree's assets/,
// overridden by the environment variable BRINMOOR_ASSETS or SetAssetRoot).
const std::filesystem::path& AssetRoot();
void SetAssetRoot(std::filesystem::path root);

// "Ships" -> the file assets/Ships.<ext> (xml, json or txt). Empty if absent.
std::optional<std::string> LoadText(std::string_view path);

// The file behind a resource path, if one exists.
std::optional<std::filesystem::path> Locate(std::string_view path);

}  // namespace Resources
}  // namespace bm
