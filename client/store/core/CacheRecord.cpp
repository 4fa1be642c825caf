/*
 * Turns typed values into a tagged little-endian byte stream and back, and wraps that stream in a
 * checksummed file image. A writer appends to one growing buffer, which Pack copies behind a
 * 20-byte header. On the way back Unpack checks the header and hands out the payload range, which
 * a reader walks with a single forward position. Nothing is self-describing beyond the tags, so
 * reads must follow the order of the writes, and End confirms that the payload was used up.
 */
#include "client/store/core/CacheRecord.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t kMagic[4] = {'Z', 'Y', 'L', 'C'};

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Set32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
// Each byte is widened to uint32_t before its shift, so a top byte of 0x80 or more never shifts
// into the sign bit of an int. Bytes 04 03 02 01 give 0x01020304 on any host.
uint32_t Get32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint32_t Crc(const uint8_t* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt: feed it in pieces.
    while (size > 0) {
        // The cap of 2^30 is applied while the length is still a size_t, so the cast to uInt
        // cannot cut it.
        const uInt piece = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, data, piece);
        data += piece;
        size -= piece;
    }
    return static_cast<uint32_t>(crc);
}
}  // namespace

// --- writer ---
void CacheWriter::Raw32(uint32_t v) { Put32(m_Bytes, v); }
void CacheWriter::Raw64(uint64_t v) {
    Raw32(static_cast<uint32_t>(v));
    Raw32(static_cast<uint32_t>(v >> 32));
}
void CacheWriter::Bool(bool v) {
    m_Bytes.push_back(eBool);
    m_Bytes.push_back(v ? 1 : 0);
}
void CacheWriter::Int32(int32_t v) {
    m_Bytes.push_back(eInt32);
    Raw32(static_cast<uint32_t>(v));
}
void CacheWriter::UInt32(uint32_t v) {
    m_Bytes.push_back(eUInt32);
    Raw32(v);
}
void CacheWriter::Int64(int64_t v) {
    m_Bytes.push_back(eInt64);
    Raw64(static_cast<uint64_t>(v));
}
void CacheWriter::Float(float v) {
    uint32_t bits;
    // Copies the bit pattern, so negative zero and NaN bits are stored as they are.
    std::memcpy(&bits, &v, 4);
    m_Bytes.push_back(eFloat);
    Raw32(bits);
}
void CacheWriter::Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    m_Bytes.push_back(eDouble);
    Raw64(bits);
}
void CacheWriter::Text(std::string_view v) {
    // Checked before the tag is pushed, so a refused text leaves the buffer unchanged.
    if (v.size() > UINT32_MAX) throw CacheFormatError("a text too long for the cache");
    m_Bytes.push_back(eText);
    Raw32(static_cast<uint32_t>(v.size()));
    m_Bytes.insert(m_Bytes.end(), v.begin(), v.end());
}
void CacheWriter::Count(size_t n) {
    if (n > UINT32_MAX) throw CacheFormatError("a container too large for the cache");
    m_Bytes.push_back(eCount);
    Raw32(static_cast<uint32_t>(n));
}

// --- reader ---
const uint8_t* CacheReader::Take(size_t n) {
    // m_Pos never passes m_Size, so the subtraction cannot wrap, whereas m_Pos + n could overflow
    // for a huge n.
    if (n > m_Size - m_Pos) throw CacheFormatError("the record ends early");
    const uint8_t* p = m_Data + m_Pos;
    m_Pos += n;
    return p;
}
void CacheReader::Expect(CacheWriter::Tag tag) {
    const uint8_t got = *Take(1);
    if (got != tag) throw CacheFormatError("a field of another type");
}
uint32_t CacheReader::Raw32() { return Get32(Take(4)); }
uint64_t CacheReader::Raw64() {
    // The low half is read in its own statement because the operands of | have no fixed evaluation
    // order.
    const uint64_t lo = Raw32();
    return lo | uint64_t{Raw32()} << 32;
}
bool CacheReader::Bool() {
    Expect(CacheWriter::eBool);
    const uint8_t v = *Take(1);
    if (v > 1) throw CacheFormatError("a truth value that is neither 0 nor 1");
    return v == 1;
}
int32_t CacheReader::Int32() {
    Expect(CacheWriter::eInt32);
    return static_cast<int32_t>(Raw32());
}
uint32_t CacheReader::UInt32() {
    Expect(CacheWriter::eUInt32);
    return Raw32();
}
int64_t CacheReader::Int64() {
    Expect(CacheWriter::eInt64);
    return static_cast<int64_t>(Raw64());
}
float CacheReader::Float() {
    Expect(CacheWriter::eFloat);
    const uint32_t bits = Raw32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
double CacheReader::Double() {
    Expect(CacheWriter::eDouble);
    const uint64_t bits = Raw64();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}
std::string CacheReader::Text() {
    Expect(CacheWriter::eText);
    const uint32_t n = Raw32();
    // Take checks the length before the string is built, so a corrupt length throws instead of
    // allocating.
    const uint8_t* p = Take(n);
    return std::string(reinterpret_cast<const char*>(p), n);
}
size_t CacheReader::Count() {
    Expect(CacheWriter::eCount);
    const uint32_t n = Raw32();
    // Bounds what a caller reserves: a count of 1000 with 12 bytes left throws here.
    if (n > Remaining()) throw CacheFormatError("a count larger than the record");
    return n;
}
void CacheReader::End() const {
    if (m_Pos != m_Size) throw CacheFormatError("bytes left after the record");
}

// --- file image ---
std::vector<uint8_t> CacheFile::Pack(const std::vector<uint8_t>& payload, uint32_t layoutVersion) {
    if (payload.size() > UINT32_MAX) throw CacheFormatError("a record too large for the cache");
    // Sized once and filled in place.
    std::vector<uint8_t> image(HeaderSize + payload.size());
    uint8_t* p = image.data();
    std::memcpy(p, kMagic, 4);
    Set32(p + 4, FormatVersion);
    Set32(p + 8, layoutVersion);
    Set32(p + 12, static_cast<uint32_t>(payload.size()));
    Set32(p + 16, Crc(payload.data(), payload.size()));
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!payload.empty()) std::memcpy(p + HeaderSize, payload.data(), payload.size());
    return image;
}

std::pair<const uint8_t*, size_t> CacheFile::Unpack(const std::vector<uint8_t>& image, uint32_t layoutVersion) {
    // Must come first: the header reads and the size subtraction below rely on it.
    if (image.size() < HeaderSize) throw CacheFormatError("the file is shorter than its header");
    const uint8_t* p = image.data();
    if (std::memcmp(p, kMagic, 4) != 0) throw CacheFormatError("not a cache file of this name");
    if (Get32(p + 4) != FormatVersion) throw CacheFormatError("a cache format of another build");
    if (Get32(p + 8) != layoutVersion) throw CacheFormatError("records of another layout");
    const uint32_t size = Get32(p + 12);
    // The match is exact: a 120-byte image must declare 100.
    if (size != image.size() - HeaderSize) throw CacheFormatError("the file is truncated or too long");
    if (Get32(p + 16) != Crc(p + HeaderSize, size)) throw CacheFormatError("the file is corrupt");
    // The pointer borrows from image, so the caller must keep that vector alive and unchanged
    // while reading.
    return {p + HeaderSize, size};
}
