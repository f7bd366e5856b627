#include "tests/helpers/png_maker.h"

#include "store/crc32.h"

namespace {
// Bits in the order deflate packs them: least significant first.
class BitWriter {
public:
    void Put(std::uint32_t bits, int count) {
        for (int i = 0; i < count; ++i) PutBit(bits >> i & 1);
    }
    // Huffman codes go most significant bit first.
    void PutCode(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) PutBit(code >> i & 1);
    }
    std::string Finish() {
        if (used_ != 0) bytes_ += static_cast<char>(current_);
        return bytes_;
    }

private:
    void PutBit(std::uint32_t bit) {
        current_ |= bit << used_;
        if (++used_ == 8) {
            bytes_ += static_cast<char>(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::string bytes_;
    std::uint32_t current_ = 0;
    int used_ = 0;
};

std::string BigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const char* type, const std::string& data) {
    const std::string typed = type + data;
    return BigEndian32(static_cast<std::uint32_t>(data.size())) + typed +
           BigEndian32(store::Crc32(typed.data(), typed.size()));
}

// A zlib stream of `size` zero bytes: one fixed-Huffman block of a literal 0, then copies of 258
// bytes at distance 1, then the rest as literals.
std::string ZlibOfZeros(std::uint64_t size) {
    BitWriter bits;
    bits.Put(1, 1);  // last block
    bits.Put(1, 2);  // fixed Huffman codes
    std::uint64_t left = size;
    if (left > 0) {
        bits.PutCode(0x30, 8);  // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        bits.PutCode(0xC5, 8);  // length 258 (code 285)
        bits.PutCode(0, 5);     // distance 1
    }
    for (; left > 0; --left) bits.PutCode(0x30, 8);
    bits.PutCode(0, 7);  // end of block
    // Adler-32 of zeros: the first sum stays 1, the second adds 1 for every byte.
    const auto adler = static_cast<std::uint32_t>(size % 65521) << 16 | 1u;
    return std::string("\x78\x01", 2) + bits.Finish() + BigEndian32(adler);
}
}  // namespace

std::string TransparentPng(std::uint32_t width, std::uint32_t height) {
    // Eight bits a sample, RGBA, each row a filter byte of 0 and its pixels.
    const std::string header = BigEndian32(width) + BigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::uint64_t rawBytes = static_cast<std::uint64_t>(height) * (1 + static_cast<std::uint64_t>(width) * 4);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", ZlibOfZeros(rawBytes)) +
           Chunk("IEND", "");
}
