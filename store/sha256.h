// SHA-256, enough to keep table passwords out of the files as salted digests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

using Sha256Digest = std::array<uint8_t, 32>;
using PasswordSalt = std::array<uint8_t, 16>;

class Sha256 {
public:
    Sha256();
    void Update(const void* data, size_t size);
    Sha256Digest Finish();

private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> block_{};
    size_t blockUsed_ = 0;
    uint64_t totalBytes_ = 0;
};

Sha256Digest PasswordDigest(const PasswordSalt& salt, const std::string& password);
// Compares without an early exit, so timing does not tell how much of a digest matched.
bool DigestsEqual(const Sha256Digest& a, const Sha256Digest& b);

}  // namespace store
