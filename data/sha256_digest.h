#pragma once
#include <cstddef>
#include <string>

namespace Velmo {

// A SHA-256 computed by the system's own cryptography (BCrypt, loaded from
// the system folder alone), fed a piece at a time.
class Sha256Hash {
public:
    // Usable() is false when the system's cryptography cannot be had.
    Sha256Hash();
    ~Sha256Hash();
    Sha256Hash(const Sha256Hash&) = delete;
    Sha256Hash& operator=(const Sha256Hash&) = delete;

    bool Usable() const { return hash != nullptr; }
    bool Add(const unsigned char* bytes, std::size_t count);
    // The digest as 64 lower-case hex digits; false when it could not be had.
    bool Finish(std::string& hexDigest);

private:
    void* algorithm = nullptr;
    void* hash = nullptr;
    // The hash object is the caller's memory: Windows 7 makes none itself.
    std::string object;
};

// The SHA-256 of the bytes, in one go.
bool Sha256Digest(const unsigned char* bytes, std::size_t count, std::string& hexDigest);

}  // namespace Velmo
