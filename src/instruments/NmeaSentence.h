#pragma once
// NMEA 0183 framing: a sentence is a start character ('$' for instruments, '!' for
// encapsulated AIS), comma-separated fields, '*', two hex digits of the XOR of every
// character between the start and the '*', and CR LF.
#include <string>
#include <string_view>

namespace bm::nmea {

// The two upper-case hex digits of the checksum of `body` (the text between the
// start character and '*').
std::string Checksum(std::string_view body);

// start + body + "*" + checksum + "\r\n".
std::string Frame(char start, std::string_view body);

// Fixed-point text of a value, "" when it is not a finite number (an empty field).
std::string Fixed(double value, int decimals);

// Latitude as "ddmm.mmmmm,N" and longitude as "dddmm.mmmmm,E" (degrees, minutes
// with five decimals: about 2 cm).
std::string Latitude(double degrees);
std::string Longitude(double degrees);

// Coordinated universal time of day and date, as the sentences carry them.
struct UtcStamp {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0;
};
std::string TimeOfDay(const UtcStamp& t);  // "hhmmss.ss"
std::string Date(const UtcStamp& t);       // "ddmmyy"

// Seconds since the start of `day` (00:00 UTC of that calendar date) turned into a
// stamp, rolling over into the following days.
UtcStamp StampAfter(UtcStamp day, double seconds);

}  // namespace bm::nmea
