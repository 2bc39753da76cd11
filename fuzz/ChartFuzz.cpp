// The chart (assets/World/Chart.json): read, and positions mapped to latitude and
// longitude and back, as the chart plotter feed and the AIS reports do.
#include "FuzzInput.h"
#include "instruments/ChartProjection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  const auto chart = bm::ChartProjection::Parse(bm::fuzz::Text(data, size), "Fuzz");
  if (!chart) return 0;
  for (const double at : {0.0, -75000.0, 160000.0}) {
    const bm::GeoPosition geo = chart->ToGeo(at, -at);
    double x = 0, z = 0;
    chart->ToWorld(geo, x, z);
  }
  chart->AisShipType("container ship");
  return 0;
}
