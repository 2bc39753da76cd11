#pragma once
// Passwords and sign-in tokens, on libsodium: passwords as salted Argon2id
// strings (crypto_pwhash_str), tokens as random bytes handed out once and kept
// only as a hash.
#include <optional>
#include <string>

namespace bm::cloud {

// How hard a password hash is to compute. Interactive for a real server; the
// minimum only where many accounts are made in a short test.
enum class HashStrength { Interactive, Minimum };

// Throws std::runtime_error when libsodium cannot start or runs out of memory.
void StartSodium();
std::string HashPassword(const std::string& password, HashStrength strength);
bool PasswordMatches(const std::string& passwordHash, const std::string& password);

// 32 random bytes as 64 hex digits.
std::string NewToken();
// The hex of a keyless BLAKE2b of the token: what the storage keeps.
std::string TokenHash(const std::string& token);

}  // namespace bm::cloud
