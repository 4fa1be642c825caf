/*
 * Cuts incoming body bytes to the handler's chunk size and hands them to its virtual hooks along
 * two paths. EngineData delivers everything before it returns, while EngineTransferData may leave
 * bytes in ChunkBuffer for a later EngineTransferFlush. Both stop at the first refusal.
 */
#include "engine/web/DownloadHandler.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool DownloadHandler::EngineData(const uint8_t* data, size_t length) {
    uint8_t* target = ChunkBuffer();
    // ReceiveData takes an int length, so even a handler with an unlimited chunk size is capped at
    // INT_MAX. With 65536-byte chunks, 150000 bytes arrive as 65536, 65536 and 18928.
    const size_t most = std::min<size_t>(ChunkSize(), INT_MAX);
    while (length > 0) {
        const size_t n = std::min(length, most);
        const uint8_t* chunk = data;
        if (target) {
            std::memcpy(target, data, n);
            chunk = target;
        }
        if (!ReceiveData(chunk, static_cast<int>(n))) return false;
        data += n;
        length -= n;
    }
    return true;
}

std::string TransferHead::Header(std::string_view name) const {
    if (!headers) return {};
    for (auto& [n, v] : *headers) {
        // Equal lengths keep name[i] in range below. The first match wins when a header is
        // repeated.
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return v;
    }
    return {};
}

bool DownloadHandler::EngineTransferData(const uint8_t* data, size_t length) {
    uint8_t* buffer = ChunkBuffer();
    const size_t room = ChunkSize();
    if (!buffer || room == 0) return TransferData(data, length);
    const auto now = std::chrono::steady_clock::now();
    while (length > 0) {
        // Only while nothing is gathered, or these bytes would overtake older ones. With room for
        // 65536 and 60000 gathered, 100000 new bytes first fill the buffer with 5536; the other
        // 94464 then go out in one call.
        if (m_Gathered == 0 && length >= room) return TransferData(data, length);  // a buffer's worth: no copy
        const size_t n = std::min(length, room - m_Gathered);
        if (m_Gathered == 0) m_GatheredSince = now;
        std::memcpy(buffer + m_Gathered, data, n);
        m_Gathered += n;
        data += n;
        length -= n;
        if (m_Gathered == room && !EngineTransferFlush(true)) return false;
    }
    return EngineTransferFlush(false);
}

bool DownloadHandler::EngineTransferFlush(bool force) {
    if (m_Gathered == 0) return true;
    if (!force && std::chrono::steady_clock::now() - m_GatheredSince < std::chrono::milliseconds(kGatherMs)) return true;
    const size_t n = m_Gathered;
    // Reset before the call, so refused bytes are not offered again by a later flush.
    m_Gathered = 0;
    return TransferData(ChunkBuffer(), n);
}

void DownloadHandler::EngineComplete() {
    if (m_Done) return;
    // Set before the hook, which therefore already sees isDone() as true and cannot be entered
    // twice.
    m_Done = true;
    CompleteContent();
}

// A chunk that would pass the limit is refused whole; what was stored before stays.
bool DownloadHandlerBuffer::ReceiveData(const uint8_t* data, int dataLength) {
    // The request stops an answer at the limit before it arrives here; this holds for any caller.
    if (m_Limit > 0 && m_Data.size() + static_cast<size_t>(dataLength) > m_Limit) return false;
    m_Data.insert(m_Data.end(), data, data + dataLength);
    return true;
}

namespace {
constexpr size_t kDefaultChunk = 64 * 1024;
}

DownloadHandlerScript::DownloadHandlerScript() : m_Buffer(std::make_shared<std::vector<uint8_t>>(kDefaultChunk)) {}

DownloadHandlerScript::DownloadHandlerScript(std::shared_ptr<std::vector<uint8_t>> preallocatedBuffer)
    : m_Buffer(std::move(preallocatedBuffer)) {
    // A size of 0 would keep the loop in EngineData from advancing, and a null buffer would be
    // dereferenced by ChunkBuffer.
    if (!m_Buffer || m_Buffer->empty()) {
        Debug::LogError("DownloadHandlerScript: the receive buffer is empty; a buffer of 64 KiB is used instead");
        m_Buffer = std::make_shared<std::vector<uint8_t>>(kDefaultChunk);
    }
}

}  // namespace engine
