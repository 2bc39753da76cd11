#pragma once
// The bit strings of AIS messages and their 6-bit armouring for the AIVDM
// sentences: fields are written most significant bit first; six bits make one
// payload character ('0'..'W', '`'..'w'); the last character is padded with fill
// bits, whose count the sentence states.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bm::ais {

class BitWriter {
 public:
  void Unsigned(std::uint32_t value, int bits);  // the low `bits` bits of value
  void Signed(std::int32_t value, int bits);     // two's complement in `bits` bits
  // Six-bit text of exactly `chars` characters: upper-cased, characters outside the
  // AIS set written as '?', padded with '@' (the "none" character).
  void Text(std::string_view text, int chars);
  std::size_t size() const { return bits_.size(); }
  const std::vector<bool>& bits() const { return bits_; }

 private:
  std::vector<bool> bits_;
};

struct Armoured {
  std::string payload;
  int fillBits = 0;
};
Armoured Armour(const std::vector<bool>& bits);

// The reverse, for checking what was sent. Characters outside the payload set give
// an empty result.
std::vector<bool> Dearmour(std::string_view payload, int fillBits);

class BitReader {
 public:
  explicit BitReader(std::vector<bool> bits) : bits_(std::move(bits)) {}
  std::uint32_t Unsigned(int bits);
  std::int32_t Signed(int bits);
  std::string Text(int chars);  // trailing '@' and spaces removed
  bool ok() const { return ok_; }  // false once a read ran past the end

 private:
  std::vector<bool> bits_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace bm::ais
