// Every #include between the folders of src/ stands in the table of
// docs/ARCHITECTURE-includes.md, and platform/ includes no game code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The assets folder lies directly under the root, beside src/ and docs/, so its parent is the
// root.
const fs::path kSourceRoot = fs::path(BM_SOURCE_ASSETS).parent_path();

// ReadTable fills this and CheckTree reads it. A folder with an empty set has a row that allows
// nothing; a folder that is not a key has no row, which is a fault of its own.
struct IncludeTable {
  std::map<std::string, std::set<std::string>> mayInclude;  // "*" for every folder
  std::vector<std::string> problems;                        // rows that do not read
};

// The names between backticks in `text`, in order.
std::vector<std::string> BacktickedNames(std::string_view text) {
  std::vector<std::string> names;
  // Takes backticks in pairs: "`a`, `b`" gives a and b. A last one without a partner ends the
  // search.
  for (auto open = text.find('`'); open != std::string_view::npos; open = text.find('`', open)) {
    const auto close = text.find('`', open + 1);
    if (close == std::string_view::npos) break;
    names.emplace_back(text.substr(open + 1, close - open - 1));
    // Goes on behind the closing backtick, which would otherwise be taken for the next opening
    // one.
    open = close + 1;
  }
  return names;
}

// The rows "| `folder` | `a`, `b` |" (or "—" for none) of the table.
IncludeTable ReadTable(const fs::path& file) {
  IncludeTable table;
  std::ifstream in(file);
  if (!in) {
    table.problems.push_back("cannot read " + file.string());
    return table;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The header, the |---| line and the prose around the table do not start this way and are
    // passed over.
    if (!line.starts_with("| `")) continue;
    // The search starts at 1 to step over the leading bar, so it finds the one that ends the first
    // cell.
    const auto split = line.find('|', 1);
    if (split == std::string::npos) continue;
    const auto folder = BacktickedNames(std::string_view(line).substr(0, split));
    const std::string cell = line.substr(split + 1);
    if (folder.size() != 1) {
      table.problems.push_back("line " + std::to_string(number) + ": not one folder: " + line);
      continue;
    }
    // Makes the row even if the second cell names nothing, so that a "—" row is kept as a row. Two
    // rows for one folder add up.
    auto& allowed = table.mayInclude[folder[0]];
    for (std::string& name : BacktickedNames(cell)) allowed.insert(std::move(name));
    // Catches names written without backticks, which would otherwise read as a row that allows
    // nothing.
    if (allowed.empty() && cell.find("—") == std::string::npos)
      table.problems.push_back("line " + std::to_string(number) + ": no folder names and no \"—\": " + line);
  }
  if (table.mayInclude.empty()) table.problems.push_back(file.string() + " has no rows");
  return table;
}

// The folder an #include "folder/..." line names, or empty for any other line.
std::string IncludedFolder(std::string_view line) {
  // Trims `line` itself, so each step below looks at what is left. Spaces may stand before the #,
  // after it and after the word.
  auto skipSpace = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipSpace();
  // A line that starts with // fails here, so an include commented out that way does not count.
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  skipSpace();
  if (!line.starts_with("include")) return {};
  // 7 is the length of "include".
  line.remove_prefix(7);
  skipSpace();
  if (!line.starts_with('"')) return {};
  line.remove_prefix(1);
  const auto slash = line.find('/');
  const auto quote = line.find('"');
  // The slash must come before the closing quote: in `"Ship.h" // a/b` it belongs to the comment,
  // and the include names no folder.
  if (slash == std::string_view::npos || (quote != std::string_view::npos && quote < slash)) return {};
  return std::string(line.substr(0, slash));
}

// What breaks the table in the tree under `src`: each include outside it
// ("vessel/Ship.cpp:12 includes hud/HudManager.h"), and folders without a row.
std::vector<std::string> CheckTree(const fs::path& src, const IncludeTable& table) {
  std::vector<std::string> faults;
  std::set<std::string> folders;
  // The folders are gathered first, because the walk below needs the full set to tell an include
  // of the game from one of a library.
  for (const auto& entry : fs::directory_iterator(src))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  for (const std::string& folder : folders)
    if (!table.mayInclude.contains(folder)) faults.push_back(folder + "/ has no row in the table");

  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string relative = entry.path().lexically_relative(src).generic_string();
    // The first part of the path. A file directly in src/ has no slash and counts under its own
    // file name.
    const std::string own = relative.substr(0, relative.find('/'));
    const auto row = table.mayInclude.find(own);
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string target = IncludedFolder(line);
      if (target.empty() || !folders.contains(target) || target == own) continue;  // not a folder of src/, or its own
      if (target == "platform" && own != "platform") continue;   // the engine layer, for every game folder
      // Without a row nothing is allowed, so such a folder gets a fault for each include of
      // another game folder as well as the one for the missing row.
      if (row != table.mayInclude.end() && (row->second.contains(target) || row->second.contains("*"))) continue;
      const auto quoted = line.find('"');
      faults.push_back(relative + ":" + std::to_string(number) + " includes " +
                       line.substr(quoted + 1, line.rfind('"') - quoted - 1));
    }
  }
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& l : lines) out << "\n  " << l;
  return out.str();
}

TEST(IncludeTable, EveryIncludeOfTheGameStandsInTheTable) {
  const IncludeTable table = ReadTable(kSourceRoot / "docs" / "ARCHITECTURE-includes.md");
  ASSERT_TRUE(table.problems.empty()) << Lines(table.problems);
  // Checked first, since at() below throws when the key is missing.
  ASSERT_TRUE(table.mayInclude.contains("platform"));
  EXPECT_TRUE(table.mayInclude.at("platform").empty()) << "the engine layer includes no game code";
  const auto faults = CheckTree(kSourceRoot / "src", table);
  EXPECT_TRUE(faults.empty()) << "includes outside docs/ARCHITECTURE-includes.md (add the row or drop the include):"
                              << Lines(faults);
}

// The check itself, on a small tree: what it must catch, and what it must let be.
TEST(IncludeTable, CatchesIncludesOutsideTheTableAndFoldersWithoutARow) {
  const fs::path root = fs::path(BM_TEST_BINARY_DIR) / "include-table";
  // Files left by an earlier run would bring faults of their own.
  fs::remove_all(root);
  auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / "src" / file).parent_path());
    std::ofstream(root / "src" / file) << text;
  };
  write("platform/core/Engine.h", "#include \"platform/math/Math.h\"\n#include \"scene/Loader.h\"\n");
  write("scene/Loader.h", "#include <vector>\n#include \"platform/core/Engine.h\"\n#include \"vessel/Ship.h\"\n");
  write("vessel/Ship.cpp", "#include \"vessel/Ship.h\"\n// #include \"hud/Hud.h\" is only a comment\n"
                           "  #  include \"hud/Hud.h\"\n#include \"nowhere/Thing.h\"\n");
  write("hud/Hud.h", "#include \"scene/Loader.h\"\n");
  write("app/main.cpp", "#include \"hud/Hud.h\"\n#include \"vessel/Ship.h\"\n");
  // An empty file, so the missing row is the only fault radio/ can give.
  write("radio/Radio.h", "");
  std::ofstream(root / "table.md") << "| folder | may include |\n|---|---|\n| `app` | `*` |\n"
                                      "| `scene` | `vessel` |\n| `vessel` | — |\n| `hud` | `scene` |\n"
                                      "| `platform` | — |\n";
  const IncludeTable table = ReadTable(root / "table.md");
  ASSERT_TRUE(table.problems.empty()) << Lines(table.problems);
  const std::vector<std::string> expected = {
      "platform/core/Engine.h:2 includes scene/Loader.h",
      "radio/ has no row in the table",
      "vessel/Ship.cpp:3 includes hud/Hud.h",
  };
  auto faults = CheckTree(root / "src", table);
  // Directory iteration has no fixed order, so the faults are sorted to match `expected`.
  std::sort(faults.begin(), faults.end());
  EXPECT_EQ(faults, expected) << Lines(faults);

  std::ofstream(root / "bad.md") << "| `scene` | vessel |\n";
  // Exactly one: the row for scene is made before its cell is found empty, so the "has no rows"
  // problem is not added.
  EXPECT_EQ(ReadTable(root / "bad.md").problems.size(), 1u) << "a row that names no folder is an error";
}

}  // namespace
