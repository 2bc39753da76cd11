#include "weather/WeatherSystem.h"

namespace bm {
BM_REGISTER_COMPONENT(WeatherSystem)
}  // namespace bm
