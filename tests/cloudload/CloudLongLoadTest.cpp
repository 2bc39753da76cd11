// Half a minute of twenty clients saving and loading at once, on each storage:
// nothing is lost. Long, so the sanitizer pass leaves it out.
#include <gtest/gtest.h>

#include "cloud/LoadRun.h"

namespace bm::test {
namespace {

class CloudLongLoad : public ::testing::TestWithParam<Storage> {};

TEST_P(CloudLongLoad, TwentyClientsForThirtySecondsLoseNothing) {
  TwentyClientsSavingAndLoading(GetParam(), std::chrono::seconds(30));
}

INSTANTIATE_TEST_SUITE_P(Storages, CloudLongLoad, ::testing::Values(Storage::Sqlite, Storage::Postgres),
                         StorageName);

}  // namespace
}  // namespace bm::test
