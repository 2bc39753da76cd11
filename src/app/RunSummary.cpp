/*
 * Gathers the run's registered fields into one line of JSON and puts it on standard output or into
 * a freshly truncated file.
 */
#include "app/RunSummary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/SummaryFields.h"

namespace bm {

bool WriteRunSummary(const Engine& engine, const std::string& file) {
  const std::string text = SummaryFields::Collect(engine).dump() + "\n";
  if (file.empty()) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  // Flushing here brings out write errors that buffering would hide until the destructor.
  if (!out || !out.flush()) {
    std::fprintf(stderr, "brinmoor: cannot write the run summary to \"%s\": %s\n", file.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace bm
