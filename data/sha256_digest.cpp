#include "data/sha256_digest.h"

#include <windows.h>
#include <bcrypt.h>

namespace Velmo {

namespace {

typedef NTSTATUS(WINAPI* OpenAlgorithm)(BCRYPT_ALG_HANDLE*, LPCWSTR, LPCWSTR, ULONG);
typedef NTSTATUS(WINAPI* CloseAlgorithm)(BCRYPT_ALG_HANDLE, ULONG);
typedef NTSTATUS(WINAPI* GetProperty)(BCRYPT_HANDLE, LPCWSTR, PUCHAR, ULONG, ULONG*, ULONG);
typedef NTSTATUS(WINAPI* CreateHash)(BCRYPT_ALG_HANDLE, BCRYPT_HASH_HANDLE*, PUCHAR, ULONG, PUCHAR,
                                     ULONG, ULONG);
typedef NTSTATUS(WINAPI* HashData)(BCRYPT_HASH_HANDLE, PUCHAR, ULONG, ULONG);
typedef NTSTATUS(WINAPI* FinishHash)(BCRYPT_HASH_HANDLE, PUCHAR, ULONG, ULONG);
typedef NTSTATUS(WINAPI* DestroyHash)(BCRYPT_HASH_HANDLE);

const ULONG digestBytes = 32;
// BCryptHashData takes a 32-bit length: a longer run goes in pieces.
const std::size_t pieceBytes = 1 << 20;

// The calls of BCRYPT.DLL the digest needs; all null when it cannot be had.
struct Cryptography {
    OpenAlgorithm openAlgorithm = nullptr;
    CloseAlgorithm closeAlgorithm = nullptr;
    GetProperty getProperty = nullptr;
    CreateHash createHash = nullptr;
    HashData hashData = nullptr;
    FinishHash finishHash = nullptr;
    DestroyHash destroyHash = nullptr;
};

// Through a pointer to a function without parameters, the one cast the
// compilers accept from the untyped address without a warning.
template <typename Call>
void Find(HMODULE module, const char* name, Call& call) {
    call = reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// BCRYPT.DLL is not one of Windows' known DLLs, so a plain load would look
// beside the program first, where anyone may have dropped one of that name.
// A Windows 7 without the update that brought the search flag refuses it;
// there the system folder's full path does the same.
HMODULE LoadFromTheSystemFolder(const wchar_t* name) {
    HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module != nullptr || GetLastError() != ERROR_INVALID_PARAMETER) {
        return module;
    }
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

Cryptography LoadCryptography() {
    Cryptography calls;
    HMODULE module = LoadFromTheSystemFolder(L"bcrypt.dll");
    if (module == nullptr) {
        return calls;
    }
    Find(module, "BCryptOpenAlgorithmProvider", calls.openAlgorithm);
    Find(module, "BCryptCloseAlgorithmProvider", calls.closeAlgorithm);
    Find(module, "BCryptGetProperty", calls.getProperty);
    Find(module, "BCryptCreateHash", calls.createHash);
    Find(module, "BCryptHashData", calls.hashData);
    Find(module, "BCryptFinishHash", calls.finishHash);
    Find(module, "BCryptDestroyHash", calls.destroyHash);
    if (!calls.openAlgorithm || !calls.closeAlgorithm || !calls.getProperty || !calls.createHash ||
        !calls.hashData || !calls.finishHash || !calls.destroyHash) {
        FreeLibrary(module);
        return Cryptography();
    }
    return calls;
}

// The library stays loaded for the program's life once a digest needed it:
// every picture is checked with it, a few at each level start.
const Cryptography& SystemCryptography() {
    static const Cryptography calls = LoadCryptography();
    return calls;
}

bool Succeeded(NTSTATUS status) {
    return status >= 0;
}

}  // namespace

Sha256Hash::Sha256Hash() {
    const Cryptography& calls = SystemCryptography();
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (calls.openAlgorithm == nullptr ||
        !Succeeded(calls.openAlgorithm(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
        return;
    }
    algorithm = opened;
    ULONG objectBytes = 0;
    ULONG got = 0;
    if (!Succeeded(calls.getProperty(opened, BCRYPT_OBJECT_LENGTH,
                                     reinterpret_cast<PUCHAR>(&objectBytes), sizeof objectBytes,
                                     &got, 0))) {
        return;
    }
    object.assign(objectBytes, '\0');
    BCRYPT_HASH_HANDLE made = nullptr;
    if (Succeeded(calls.createHash(opened, &made, reinterpret_cast<PUCHAR>(&object[0]), objectBytes,
                                   nullptr, 0, 0))) {
        hash = made;
    }
}

Sha256Hash::~Sha256Hash() {
    // The calls are there whenever a handle is: LoadCryptography gives all
    // of them or none.
    const Cryptography& calls = SystemCryptography();
    if (hash != nullptr && calls.destroyHash != nullptr) {
        calls.destroyHash(hash);
    }
    if (algorithm != nullptr && calls.closeAlgorithm != nullptr) {
        calls.closeAlgorithm(algorithm, 0);
    }
}

bool Sha256Hash::Add(const unsigned char* bytes, std::size_t count) {
    const HashData hashData = SystemCryptography().hashData;
    if (hash == nullptr || hashData == nullptr) {
        return false;
    }
    for (std::size_t at = 0; at < count; at += pieceBytes) {
        const std::size_t piece = count - at < pieceBytes ? count - at : pieceBytes;
        if (!Succeeded(
                hashData(hash, const_cast<PUCHAR>(bytes + at), static_cast<ULONG>(piece), 0))) {
            return false;
        }
    }
    return true;
}

bool Sha256Hash::Finish(std::string& hexDigest) {
    unsigned char digest[digestBytes] = {};
    const FinishHash finishHash = SystemCryptography().finishHash;
    if (hash == nullptr || finishHash == nullptr ||
        !Succeeded(finishHash(hash, digest, digestBytes, 0))) {
        return false;
    }
    static const char hexDigits[] = "0123456789abcdef";
    hexDigest.clear();
    for (unsigned char byte : digest) {
        hexDigest.push_back(hexDigits[byte >> 4]);
        hexDigest.push_back(hexDigits[byte & 0x0F]);
    }
    return true;
}

bool Sha256Digest(const unsigned char* bytes, std::size_t count, std::string& hexDigest) {
    Sha256Hash hash;
    return hash.Add(bytes, count) && hash.Finish(hexDigest);
}

}  // namespace Velmo
