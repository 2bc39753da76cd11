// A few seconds of twenty clients at once on each storage (the half-minute run is
// in tests/cloudload).
#include <gtest/gtest.h>

#include "cloud/LoadRun.h"

namespace bm::test {
namespace {

class CloudLoad : public ::testing::TestWithParam<Storage> {};

TEST_P(CloudLoad, TwentyClientsSavingAndLoadingLoseNothing) {
  TwentyClientsSavingAndLoading(GetParam(), std::chrono::seconds(3));
}

INSTANTIATE_TEST_SUITE_P(Storages, CloudLoad, ::testing::Values(Storage::Sqlite, Storage::Postgres), StorageName);

}  // namespace
}  // namespace bm::test
