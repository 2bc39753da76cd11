// A subsystem adds its own fields to the run summary from its own file.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SummaryFields.h"

namespace bm {
namespace {

int g_buoysSeen = 0;
BM_SUMMARY_FIELD(buoysSeen, [](const Engine&) -> Json { return g_buoysSeen; })

TEST(SummaryFields, RegisteredFieldsStandBesideTheEnginesOwn) {
  Engine engine;
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 30);
  g_buoysSeen = 4;
  const long warningsBefore = LoggedCount(LogLevel::Warning);
  {
    LogCapture quiet{nullptr};
    LogWarning("a warning the summary counts");
  }
  const Json s = SummaryFields::Collect(engine);
  EXPECT_EQ(s["buoysSeen"], 4);
  EXPECT_EQ(s["frames"], 3);
  EXPECT_NEAR(s["time"].get<double>(), 0.1, 1e-9);
  EXPECT_EQ(s["scene"], "");
  EXPECT_EQ(s["warnings"], warningsBefore + 1) << "counted whoever hears the log";

  // A name is registered once; the first writer stays.
  LogCapture quiet{nullptr};
  EXPECT_FALSE(SummaryFields::Add("buoysSeen", [](const Engine&) -> Json { return -1; }));
  EXPECT_EQ(SummaryFields::Collect(engine)["buoysSeen"], 4);
}

}  // namespace
}  // namespace bm
