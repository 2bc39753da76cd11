#pragma once
// --summary [FILE]: the run summary (every registered field, see
// platform/core/SummaryFields.h) written once the run ends, as one line of JSON
// on standard output or into FILE.
#include <string>

namespace bm {

class Engine;

// `file` empty: standard output. False, with a message on standard error, when
// the file cannot be written.
bool WriteRunSummary(const Engine& engine, const std::string& file);

}  // namespace bm
