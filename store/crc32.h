// CRC-32 (IEEE, as in zip) over the header, the commit slots and every record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace store {

// Continue a running CRC: start with crc = 0, feed the parts in order.
uint32_t Crc32Update(uint32_t crc, const void* data, size_t size);

inline uint32_t Crc32(const void* data, size_t size) { return Crc32Update(0, data, size); }

}  // namespace store
