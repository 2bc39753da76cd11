/*
 * Builds the text pieces that sentences are made of: checksum and framing, fixed-point numbers,
 * positions, and time and date. Values that are not finite become empty fields instead of "nan" or
 * "inf". Positions and times are rounded to whole units of their printed precision before being
 * split, so a carry reaches the degrees, minutes or days.
 */
#include "instruments/NmeaSentence.h"

#include <cmath>
#include <cstdio>

namespace bm::nmea {

std::string Checksum(std::string_view body) {
  unsigned char sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char out[3];
  std::snprintf(out, sizeof out, "%02X", sum);
  return out;
}

std::string Frame(char start, std::string_view body) {
  std::string s;
  // Six more characters: the start, '*', two checksum digits, CR and LF.
  s.reserve(body.size() + 6);
  s += start;
  s += body;
  s += '*';
  s += Checksum(body);
  s += "\r\n";
  return s;
}

std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "";
  char out[64];
  std::snprintf(out, sizeof out, "%.*f", decimals, value);
  return out;
}

namespace {

// Degrees and minutes with `degreeDigits` digits of whole degrees, then the hemisphere.
std::string DegreesMinutes(double degrees, int degreeDigits, char positive, char negative) {
  // The lone comma stands for two empty fields, value and hemisphere, so the fields after it keep
  // their places.
  if (!std::isfinite(degrees)) return ",";
  const char hemisphere = degrees < 0 ? negative : positive;
  // Rounded to the printed precision first, so 59.999995' never prints as "60.00000".
  const long long hundredThousandths = std::llround(std::fabs(degrees) * 60.0 * 100000.0);
  // One degree is 6000000 units. For -33.5 the total is 201000000: 33 whole degrees and 3000000
  // left over, or 30 minutes, printed as "3330.00000,S".
  const long long whole = hundredThousandths / (60LL * 100000);
  const double minutes = double(hundredThousandths % (60LL * 100000)) / 100000.0;
  char out[32];
  std::snprintf(out, sizeof out, "%0*lld%08.5f,%c", degreeDigits, whole, minutes, hemisphere);
  return out;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::string Latitude(double degrees) { return DegreesMinutes(degrees, 2, 'N', 'S'); }
std::string Longitude(double degrees) { return DegreesMinutes(degrees, 3, 'E', 'W'); }

std::string TimeOfDay(const UtcStamp& t) {
  char out[16];
  std::snprintf(out, sizeof out, "%02d%02d%05.2f", t.hour, t.minute, t.second);
  return out;
}

std::string Date(const UtcStamp& t) {
  char out[16];
  std::snprintf(out, sizeof out, "%02d%02d%02d", t.day, t.month, t.year % 100);
  return out;
}

// Only the date of `day` counts; its time is overwritten. From 21 June, 93200 s is one day and
// 6800 s, giving 01:53:20 on 22 June. Negative or non-finite input counts as 0.
UtcStamp StampAfter(UtcStamp day, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Whole hundredths, so the printed seconds never round up to 60.00.
  long long hundredths = std::llround(seconds * 100.0);
  long long days = hundredths / (86400LL * 100);
  hundredths %= 86400LL * 100;
  UtcStamp t = day;
  t.hour = int(hundredths / (3600 * 100));
  t.minute = int(hundredths / (60 * 100) % 60);
  t.second = double(hundredths % (60 * 100)) / 100.0;
  // Stepping a day at a time lets DaysIn settle month lengths and leap years.
  for (; days > 0; --days) {
    if (++t.day > DaysIn(t.year, t.month)) {
      t.day = 1;
      if (++t.month > 12) {
        t.month = 1;
        ++t.year;
      }
    }
  }
  return t;
}

}  // namespace bm::nmea
