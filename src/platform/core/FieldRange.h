#pragma once
// The values an authored field may take, declared beside the field in its
// VisitFields (see Fields.h): a Range for numbers, a Count for arrays and curves.
#include <cstddef>

namespace bm {

enum class OutOfRange { Refuse, Clamp };

// The values a number field may take, both ends included.
struct Range {
  double min;
  double max;
  OutOfRange outside = OutOfRange::Refuse;
};

// How many entries an array or a curve may have, both ends included; also checked
// when the field is left out (its default then has to fit).
struct Count {
  std::size_t min;
  std::size_t max;
};

}  // namespace bm
