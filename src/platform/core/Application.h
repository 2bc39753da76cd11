#pragma once
// Services of the running program: quitting, opening a web address in the desktop's
// browser, and the device's local date and time.
#include <string>
#include <string_view>

namespace bm::Application {

void Quit();  // the current engine stops after this frame

// Opens an http(s) address with the desktop's opener (xdg-open), without a shell.
// Anything else is refused with a log line. Returns whether the opener was started.
bool OpenURL(std::string_view url);

struct LocalDateTime {
  int year, month, day;  // month 1-12, day 1-31
  int hour, minute, second;
  int dayOfYear;         // 1-366
};
LocalDateTime Now();

// True when a web address is one OpenURL would pass on.
bool IsOpenableUrl(std::string_view url);

}  // namespace bm::Application
