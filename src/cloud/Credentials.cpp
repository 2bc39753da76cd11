/*
 * Turns passwords and sign-in tokens into strings that can be stored. StartSodium comes first;
 * after it, HashPassword output goes back into PasswordMatches, and a NewToken value goes through
 * TokenHash to get its lookup key.
 */
#include "cloud/Credentials.h"

#include <sodium.h>

#include <stdexcept>

namespace bm::cloud {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
  // sodium_bin2hex also writes a closing NUL, so 32 bytes need a 65-character buffer; pop_back
  // leaves the 64 digits.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

void StartSodium() {
  // A repeated call returns 1, not an error, so only a negative result throws.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string HashPassword(const std::string& password, HashStrength strength) {
  const bool minimum = strength == HashStrength::Minimum;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(),
                        minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("password hash: out of memory");
  return out;
}

bool PasswordMatches(const std::string& passwordHash, const std::string& password) {
  // The stored string carries its own salt and cost, so hashes of either strength verify here.
  return crypto_pwhash_str_verify(passwordHash.c_str(), password.data(), password.size()) == 0;
}

std::string NewToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

std::string TokenHash(const std::string& token) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  return Hex(hash, sizeof hash);
}

}  // namespace bm::cloud
