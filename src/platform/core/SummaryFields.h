#pragma once
// The run summary's fields: one JSON object written when a run ends (--summary),
// which checks of headless and scripted runs read instead of the exit status.
//
// Each subsystem registers the fields it knows about from its own file, so a new
// field never edits a list elsewhere:
//
//   BM_SUMMARY_FIELD(anchored, [](const Engine&) -> Json { ... });
//
// The object holds every registered field by name (keys in name order). A writer
// answers null when its subject is absent (no ship, no set-up yet). Field names,
// once written, are kept for good: later checks read them.
#include <functional>
#include <string>

#include "platform/core/Fields.h"

namespace bm {

class Engine;

namespace SummaryFields {

using Writer = std::function<Json(const Engine&)>;

// False (and logged) when the name is taken: the first registration stays.
bool Add(std::string name, Writer write);
// Every registered field, written for that engine's state now.
Json Collect(const Engine& engine);

}  // namespace SummaryFields

#define BM_SUMMARY_FIELD(Name, ...)                                                  \
  namespace {                                                                        \
  const bool bm_summary_##Name = ::bm::SummaryFields::Add(#Name, __VA_ARGS__); \
  }

}  // namespace bm
