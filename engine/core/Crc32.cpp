/*
 * Extends a CRC through libdeflate; with size 0 the value passed in comes back unchanged and data
 * is not read.
 */
#include "engine/core/Crc32.h"

#include <libdeflate.h>

namespace engine {

uint32_t Crc32(uint32_t crc, const void* data, size_t size) {
    return size == 0 ? crc : libdeflate_crc32(crc, data, size);
}

}  // namespace engine
