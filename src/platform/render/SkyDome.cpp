/*
 * Keeps the sky's clock and calendar and derives from them the sun and moon directions and the
 * state used for lighting. SetHour goes through AddHours, which carries whole days into day, month
 * and year. Awake repairs the month before the day, because the day's limit depends on the month.
 */
#include "platform/render/SkyDome.h"

#include <cmath>

namespace bm {
namespace {

constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int DaysIn(int month, int year) { return kDaysInMonth[(month - 1 + 12) % 12] + (month == 2 && IsLeap(year) ? 1 : 0); }

}  // namespace

void SkyDome::Awake() {
  if (!instance) instance = this;
  if (month < 1 || month > 12) month = 1;
  if (day < 1 || day > DaysIn(month, year)) day = 1;
  SetHour(hour);
}

void SkyDome::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void SkyDome::SetHour(float h) {
  const float wanted = hourOverride ? *hourOverride : h;
  // Counting from midnight makes AddHours land on the wanted hour; 24 becomes 0 on the next day.
  hour = 0;
  AddHours(std::isfinite(wanted) ? wanted : 12.0);
}

void SkyDome::AddHours(double hours) {
  if (!std::isfinite(hours)) return;
  double h = static_cast<double>(hour) + hours;
  // Floor, not truncation, handles steps back: hour 1 minus 2 gives -1, so days is -1 and h
  // becomes 23.
  long days = static_cast<long>(std::floor(h / 24.0));
  h -= static_cast<double>(days) * 24.0;
  hour = static_cast<float>(h);
  if (hour >= 24.0f) hour = 0;  // rounding of a value just below 24
  for (; days > 0; --days) {
    if (++day > DaysIn(month, year)) {
      day = 1;
      if (++month > 12) month = 1, ++year;
    }
  }
  for (; days < 0; ++days) {
    if (--day < 1) {
      // The month changes first, so 1 March 2024 steps back to 29 February.
      if (--month < 1) month = 12, --year;
      day = DaysIn(month, year);
    }
  }
}

int SkyDome::WholeHour() const { return static_cast<int>(std::floor(hour)) % 24; }

int SkyDome::DayOfYear() const {
  int d = day;
  for (int m = 1; m < month; ++m) d += DaysIn(m, year);
  return d;
}

Vec3 SkyDome::SunDirection() const { return bm::SunDirection(hour); }
Vec3 SkyDome::MoonDirection() const { return bm::MoonDirection(hour, DayOfYear()); }

SkyState SkyDome::State() const {
  SkyState s;
  s.hour = hour;
  s.dayOfYear = DayOfYear();
  s.cloudSize = cloudSize;
  s.cloudCoverage = cloudCoverage;
  s.cloudOpacity = cloudOpacity;
  s.atmosphereBrightness = atmosphereBrightness;
  s.cloudDrift = cloudDrift;
  return s;
}

BM_REGISTER_COMPONENT(SkyDome)

}  // namespace bm
