#pragma once
// Edits of the game's files, as a test damages them in a copy of the assets.
#include <gtest/gtest.h>

#include <string>

#include "support/AssetsCopy.h"

namespace bm::testing {

// One change to a file of the assets: the text from the first `begin` through the
// first `end` after it (just `begin` when `end` is empty) becomes `with`.
struct Edit {
  std::string file;
  std::string begin;
  std::string with;
  std::string end = {};
};

// The file's text with the edit made; empty when the file has no such text.
inline std::string Edited(const std::string& text, const Edit& edit) {
  const std::size_t from = text.find(edit.begin);
  if (from == std::string::npos) return {};
  std::size_t to = from + edit.begin.size();
  if (!edit.end.empty()) {
    const std::size_t end = text.find(edit.end, to);
    if (end == std::string::npos) return {};
    to = end + edit.end.size();
  }
  return text.substr(0, from) + edit.with + text.substr(to);
}

// Makes the edit in the copy; fails when the file has no such text.
inline ::testing::AssertionResult Apply(const AssetsCopy& assets, const Edit& edit) {
  const std::string edited = Edited(assets.Read(edit.file), edit);
  if (edited.empty())
    return ::testing::AssertionFailure() << edit.file << " has no " << edit.begin << " ... " << edit.end;
  assets.Write(edit.file, edited);
  return ::testing::AssertionSuccess();
}

}  // namespace bm::testing
