/*
 * Packs numbers and text into bits, turns the bits into payload characters and back, and reads the
 * fields out again. Nothing in the bits marks where a field ends, so a reader must ask for the
 * same widths in the same order as the writer used.
 */
#include "instruments/AisBits.h"

#include <cctype>

namespace bm::ais {

void BitWriter::Unsigned(std::uint32_t value, int bits) {
  for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
}

void BitWriter::Signed(std::int32_t value, int bits) { Unsigned(static_cast<std::uint32_t>(value), bits); }

void BitWriter::Text(std::string_view text, int chars) {
  for (int i = 0; i < chars; ++i) {
    unsigned char c = i < int(text.size()) ? static_cast<unsigned char>(std::toupper(text[i])) : '@';
    if (c < 32 || c > 95) c = '?';
    // '@'..'_' are 0..31, ' '..'?' are 32..63.
    Unsigned(c >= 64 ? c - 64 : c, 6);
  }
}

Armoured Armour(const std::vector<bool>& bits) {
  Armoured out;
  // 168 bits need no fill; 424 leave a remainder of 4 and need 2.
  out.fillBits = int((6 - bits.size() % 6) % 6);
  for (std::size_t i = 0; i < bits.size(); i += 6) {
    unsigned v = 0;
    for (std::size_t b = 0; b < 6; ++b) v = (v << 1) | ((i + b < bits.size() && bits[i + b]) ? 1u : 0u);
    // The payload set skips codes 88 to 95: 39 becomes 87 ('W'), 40 becomes 96 ('`').
    out.payload += char(v < 40 ? v + 48 : v + 56);
  }
  return out;
}

std::vector<bool> Dearmour(std::string_view payload, int fillBits) {
  std::vector<bool> bits;
  for (char ch : payload) {
    int c = static_cast<unsigned char>(ch);
    if (c < 48 || c > 119 || (c > 87 && c < 96)) return {};
    unsigned v = unsigned(c - 48);
    if (v > 40) v -= 8;
    for (int i = 5; i >= 0; --i) bits.push_back(((v >> i) & 1u) != 0);
  }
  if (fillBits < 0 || fillBits > 5 || std::size_t(fillBits) > bits.size()) return {};
  bits.resize(bits.size() - std::size_t(fillBits));
  return bits;
}

std::uint32_t BitReader::Unsigned(int bits) {
  std::uint32_t v = 0;
  for (int i = 0; i < bits; ++i) {
    // A field cut short reads as 0, and ok_ stays false from then on.
    if (at_ >= bits_.size()) {
      ok_ = false;
      return 0;
    }
    v = (v << 1) | (bits_[at_++] ? 1u : 0u);
  }
  return v;
}

std::int32_t BitReader::Signed(int bits) {
  std::uint32_t v = Unsigned(bits);
  // Copies the sign bit upwards: 0xFF read as 8 bits becomes -1. At 32 bits nothing is left to
  // fill, and the shift would be undefined.
  if (bits < 32 && (v & (1u << (bits - 1)))) v |= ~((1u << bits) - 1);
  return static_cast<std::int32_t>(v);
}

std::string BitReader::Text(int chars) {
  std::string s;
  for (int i = 0; i < chars; ++i) {
    const unsigned v = Unsigned(6);
    s += char(v < 32 ? v + 64 : v);
  }
  while (!s.empty() && (s.back() == '@' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace bm::ais
