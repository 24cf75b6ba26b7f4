#pragma once
#include <cstddef>
#include <string>

namespace Velmo {

// The SHA-256 of the bytes as 64 lower-case hex digits, computed by the
// system's own cryptography (BCrypt, loaded from the system folder alone);
// false when that cannot be had.
bool Sha256Digest(const unsigned char* bytes, std::size_t count, std::string& hexDigest);

}  // namespace Velmo
