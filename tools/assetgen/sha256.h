#pragma once
// SHA-256 of the generator's own, for the table of picture digests: the game
// computes the same digests with the system's cryptography. Free of the rest
// of the generator, so the game's tests can check it against the system's.
#include <cstddef>
#include <string>

namespace AssetGen {

// The digest as 64 lower-case hex digits.
std::string Sha256Hex(const unsigned char* bytes, std::size_t count);

}  // namespace AssetGen
