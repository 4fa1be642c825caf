#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/web/LocalOnly.h"

namespace engine {

namespace {

constexpr size_t kIncomingCap = 32u << 20;  // bytes waiting for the main thread
constexpr long kReceiveBuffer = 512 * 1024;
constexpr size_t kKeptHandles = 8;        // idle transfer handles kept with their connections
constexpr long kConnectionsPerHandle = 4;
using Clock = std::chrono::steady_clock;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Empty when the URL may be requested; otherwise why not.
std::string_view CheckUrl(std::string_view url) {
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return "Malformed URL";
    const std::string_view scheme = url.substr(0, sep);
    if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) return "Unsupported protocol";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ') return "Malformed URL";
    return {};
}

std::string TransportError(CURLcode code, const char* detail) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT:
            return WebRequest::kTimeoutError;
        case CURLE_WEIRD_SERVER_REPLY:
            return WebRequest::kNotHttpError;
        case CURLE_UNSUPPORTED_PROTOCOL:
            // An answer without a status line reads as HTTP/0.9, which is never spoken.
            if (detail && std::string_view(detail).find("HTTP/0.9") != std::string_view::npos)
                return WebRequest::kNotHttpError;
            [[fallthrough]];
        default:
            return (detail && *detail) ? std::string(detail) : std::string(curl_easy_strerror(code));
    }
}

// "scheme://host:port" of a URL; empty when it does not parse.
std::string OriginOf(const char* url) {
    std::string origin;
    CURLU* u = curl_url();
    if (!u) return origin;
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (url && curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        origin = std::string(scheme) + "://" + host + ":" + port;
        for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return origin;
}

// Idle transfer handles (curl multi handles) with the connections their last transfers
// left open. A request takes the one that last served its origin, so requests made one
// after another (a download worker's, in turn) go over one kept connection: no new TCP
// or TLS handshake each. A handle is used by one transfer at a time. Never destroyed,
// so a transfer that ends while the process exits still has somewhere to go.
class KeptHandles {
public:
    static KeptHandles& Get() {
        static KeptHandles* kept = new KeptHandles;
        return *kept;
    }
    CURLM* Take(const std::string& origin) {
        {
            std::lock_guard lock(m_Mutex);
            for (size_t i = m_Idle.size(); i-- > 0;) {
                if (m_Idle[i].first != origin) continue;
                CURLM* multi = m_Idle[i].second;
                m_Idle.erase(m_Idle.begin() + static_cast<std::ptrdiff_t>(i));
                return multi;
            }
        }
        CURLM* multi = curl_multi_init();
        if (multi) curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kConnectionsPerHandle);
        return multi;
    }
    // The transfer that used it has ended and left it.
    void Give(std::string origin, CURLM* multi) {
        CURLM* oldest = nullptr;
        {
            std::lock_guard lock(m_Mutex);
            m_Idle.emplace_back(std::move(origin), multi);
            if (m_Idle.size() > kKeptHandles) {
                oldest = m_Idle.front().second;
                m_Idle.erase(m_Idle.begin());
            }
        }
        if (oldest) curl_multi_cleanup(oldest);
    }

    void CloseAll() {
        std::vector<std::pair<std::string, CURLM*>> idle;
        {
            std::lock_guard lock(m_Mutex);
            idle.swap(m_Idle);
        }
        for (auto& [origin, multi] : idle) curl_multi_cleanup(multi);
    }

private:
    std::mutex m_Mutex;
    std::vector<std::pair<std::string, CURLM*>> m_Idle;  // the most recently left last
};

// The certificates the device trusts besides the system's: the PEM file that the
// setting "web.ca_file" names, read again whenever the settings change. Main thread.
const std::string& ExtraCertificates() {
    static uint64_t version = ~uint64_t{0};
    static std::string pem;
    if (version == DeviceSettings::Version()) return pem;
    version = DeviceSettings::Version();
    pem.clear();
    const std::string path = DeviceSettings::Get(WebRequest::kCaFileSetting);
    if (!path.empty() && !Files::ReadAllText(path, pem)) {
        pem.clear();
        Debug::LogError(Format("WebRequest: the CA file {0} cannot be read; only the system's certificates are trusted",
                               path));
    }
    return pem;
}

}  // namespace

// The transfer's thread and what it shares with the main thread.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::thread thread;
    std::atomic<bool> abort{false};
    uint64_t limit = 0;     // the handler's body limit; 0: none
    uint64_t received = 0;  // thread only: body bytes taken
    // The handler when it takes the body on this thread; it lives as long as the thread.
    std::shared_ptr<DownloadHandler> sink;
    bool sinkRefused = false;  // thread only until finished
    // A time-out that grows while bytes keep coming (WebRequest::SetTimeoutGrace).
    std::chrono::milliseconds timeout{0}, grace{0};
    Clock::time_point lastByte;  // thread only

    std::mutex mutex;  // guards everything below
    std::condition_variable space;
    std::vector<uint8_t> incoming;
    bool headReady = false;
    long code = 0;
    int64_t contentLength = -1;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    bool finished = false;
    bool overLimit = false;  // the answer was larger than the limit (announced or sent)
    bool refused = false;    // the handler refused the answer on this thread
    uint64_t taken = 0;      // body bytes the thread's handler took
    CURLcode result = CURLE_OK;
    std::string detail;

    // Thread only: the headers of the response being read (a redirect starts a new set).
    std::string pendingStatus;
    std::vector<std::pair<std::string, std::string>> pendingHeaders;

    ~Transfer() {
        abort = true;
        space.notify_all();
        if (multi) curl_multi_wakeup(multi);
        if (thread.joinable()) thread.join();
        // The handle goes back with the connection it holds open; one whose transfer
        // stopped half-way has had that connection closed by the removal.
        std::string origin;
        if (easy) {
            const char* url = nullptr;
            curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
            origin = OriginOf(url);
        }
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) KeptHandles::Get().Give(std::move(origin), multi);
        if (headers) curl_slist_free_all(headers);
    }

    // Thread: publishes the final response's head, once, before its first byte; a
    // handler of this thread sees it first and may refuse the answer.
    void PublishHead(bool offerToSink = true) {
        if (headReady) return;
        long c = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &c);
        curl_off_t len = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
        if (sink && offerToSink) {
            TransferHead head{c, len, &pendingHeaders};
            sinkRefused = !sink->EngineTransferResponse(head);
        }
        std::lock_guard lock(mutex);
        code = c;
        contentLength = len;
        statusLine = pendingStatus;
        responseHeaders = pendingHeaders;
        headReady = true;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            t->pendingStatus = std::string(Trim(line));
            t->pendingHeaders.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            t->pendingHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                           std::string(Trim(line.substr(colon + 1))));
        }
        return n;
    }

    // Thread: every connection of the transfer (redirects and proxies too) opens here.
    static curl_socket_t OnOpenSocket(void*, curlsocktype, curl_sockaddr* a) {
        if (!LocalOnly::Admit(&a->addr, a->addrlen)) return CURL_SOCKET_BAD;  // CURLE_COULDNT_CONNECT
        return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
    }

    // Thread: before each name look-up, so a name outside the local-only range is never
    // sent to a resolver. The URL being fetched is the redirect's target by then.
    static int OnResolverStart(void*, void*, void* user) {
        if (!LocalOnly::Enabled()) return 0;
        auto* t = static_cast<Transfer*>(user);
        const char* url = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
        std::string host;
        if (CURLU* u = curl_url()) {
            char* h = nullptr;
            if (url && curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK &&
                curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h)
                host = h;
            curl_free(h);
            curl_url_cleanup(u);
        }
        return LocalOnly::HostAllowed(host.empty() ? std::string_view(url ? url : "") : host) ? 0 : 1;
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        t->PublishHead();
        t->lastByte = Clock::now();
        if (t->sink) {
            if (t->sinkRefused || !t->sink->EngineTransferData(reinterpret_cast<const uint8_t*>(data), n)) {
                t->sinkRefused = true;
                return 0;  // CURLE_WRITE_ERROR
            }
            std::lock_guard lock(t->mutex);
            t->taken += n;
            return n;
        }
        if (t->limit > 0 && t->received + n > t->limit) {
            std::lock_guard lock(t->mutex);
            t->overLimit = true;
            return 0;  // CURLE_WRITE_ERROR: nothing past the limit is read
        }
        t->received += n;
        std::unique_lock lock(t->mutex);
        // Wait for the main thread to take what is waiting, unless this is all there is.
        t->space.wait(lock, [&] { return t->abort || t->incoming.empty() || t->incoming.size() + n <= kIncomingCap; });
        if (t->abort) return 0;  // CURLE_WRITE_ERROR; the main thread already knows why
        // Room for what a frame may gather, once per buffer (the main thread hands
        // its drained one back): no regrowth and copying while a frame's bytes come.
        if (t->incoming.capacity() == 0) {
            const uint64_t expected = t->contentLength > 0 ? static_cast<uint64_t>(t->contentLength) : 0;
            t->incoming.reserve(static_cast<size_t>(std::max<uint64_t>(n, std::min<uint64_t>(expected, kIncomingCap))));
        }
        t->incoming.insert(t->incoming.end(), data, data + n);
        return n;
    }

    void Run() {
        int running = 1;
        CURLcode done = CURLE_OK;
        const Clock::time_point started = Clock::now();
        lastByte = started;
        while (!abort) {
            const CURLMcode mc = curl_multi_perform(multi, &running);
            if (mc != CURLM_OK) {
                done = CURLE_FAILED_INIT;
                std::snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_multi_strerror(mc));
                break;
            }
            if (running == 0) {
                int left = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                    if (msg->msg == CURLMSG_DONE) done = msg->data.result;
                break;
            }
            // Gathered bytes that waited long enough go out even while no more come.
            if (sink && !sinkRefused && !sink->EngineTransferFlush(false)) {
                sinkRefused = true;
                done = CURLE_WRITE_ERROR;
                break;
            }
            int waitMs = sink ? DownloadHandler::kGatherMs : 1000;
            if (grace.count() > 0) {
                const Clock::time_point now = Clock::now();
                if (now - started >= timeout && now - lastByte >= grace) {
                    done = CURLE_OPERATION_TIMEDOUT;
                    break;
                }
                waitMs = std::min(waitMs, 250);
            }
            curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
        }
        // A body of no bytes, or a failure after the status arrived: the head still counts.
        if (!abort) {
            long c = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &c);
            // After a failure the handler is not asked about the last head: the failure is the answer.
            if (done == CURLE_OK || c > 0) PublishHead(done == CURLE_OK);
        }
        // What arrived reaches the handler also when the transfer stops half-way.
        if (sink && !sinkRefused && !sink->EngineTransferFlush(true)) sinkRefused = true;
        std::lock_guard lock(mutex);
        result = done;
        detail = errorBuffer;
        if (done == CURLE_FILESIZE_EXCEEDED) overLimit = true;  // announced larger than the limit
        refused = sinkRefused;
        finished = true;
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Get(std::move(url), std::make_shared<DownloadHandlerBuffer>());
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, std::shared_ptr<DownloadHandler> handler) {
    return std::make_shared<WebRequest>(Key{}, std::move(url), std::move(handler));
}

WebRequest::WebRequest(Key, std::string url, std::shared_ptr<DownloadHandler> handler)
    : m_Url(std::move(url)), m_Handler(std::move(handler)) {}

namespace {
std::atomic<int> s_InFlight{0};
}  // namespace

// The transfer stops and its thread is joined.
WebRequest::~WebRequest() {
    if (m_Sent && !isDone()) --s_InFlight;
}

int WebRequest::InFlight() { return s_InFlight.load(); }

void WebRequest::CloseIdleConnections() { KeptHandles::Get().CloseAll(); }

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    auto bad = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (m_Sent) {
        Debug::LogError(Format("WebRequest {0}: headers cannot change once the request is sent", m_Url));
        return false;
    }
    if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string_view::npos) {
        std::string shown(name);
        std::replace_if(shown.begin(), shown.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
        Debug::LogError(Format("WebRequest {0}: refused the header '{1}'", m_Url, shown));
        return false;
    }
    for (auto& [n, v] : m_RequestHeaders) {
        if (EqualsNoCase(n, name)) {
            v = std::string(value);
            return true;
        }
    }
    m_RequestHeaders.emplace_back(std::string(name), std::string(value));
    return true;
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (auto& [n, v] : m_RequestHeaders)
        if (EqualsNoCase(n, name)) return v;
    return {};
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto& [n, v] : m_ResponseHeaders)
        if (EqualsNoCase(n, name)) return v;
    return {};
}

float WebRequest::downloadProgress() const {
    if (m_Result == WebRequestResult::Success) return 1.0f;
    if (m_ContentLength > 0)
        return static_cast<float>(std::min(1.0, static_cast<double>(m_Delivered) / static_cast<double>(m_ContentLength)));
    if (m_ContentLength == 0 && m_HeadDelivered && isDone()) return 1.0f;
    return 0.0f;
}

WebRequest& WebRequest::SendWebRequest() {
    if (m_Sent) return *this;
    m_Sent = true;
    ++s_InFlight;
    Schedule();
    if (m_AbortRequested || !CheckUrl(m_Url).empty()) return *this;  // completes in Step

    GlobalInit();
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->multi = KeptHandles::Get().Take(OriginOf(m_Url.c_str()));
    if (!t->easy || !t->multi) {
        m_Transfer = std::move(t);
        return *this;  // Step reports the failure
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    t->limit = m_Handler ? m_Handler->BodyLimit() : 0;
    if (t->limit > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    if (m_Handler && m_Handler->TakesBodyOnTransferThread()) t->sink = m_Handler;
    if (m_Timeout > 0 && m_TimeoutGrace > 0) {
        // The transfer loop keeps this time-out: it grows while bytes come.
        t->timeout = std::chrono::seconds(m_Timeout);
        t->grace = std::chrono::seconds(m_TimeoutGrace);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_Timeout) * 1000L);
    } else if (m_Timeout > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(m_Timeout) * 1000L);
    }
    // Trusted besides the system's certificates, never instead of them.
    if (const std::string& pem = ExtraCertificates(); !pem.empty()) {
        curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    for (auto& [n, v] : m_RequestHeaders) t->headers = curl_slist_append(t->headers, (n + ": " + v).c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OnOpenSocket);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_FUNCTION, &Transfer::OnResolverStart);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_DATA, t.get());
    // A proxy from the environment would be one more address to reach.
    if (LocalOnly::Enabled()) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_multi_add_handle(t->multi, e);
    Transfer* raw = t.get();
    t->thread = std::thread([raw] { raw->Run(); });
    m_Transfer = std::move(t);
    return *this;
}

void WebRequest::Abort() {
    if (isDone()) return;
    m_AbortRequested = true;
    if (m_Transfer) {
        m_Transfer->abort = true;
        m_Transfer->space.notify_all();
        if (m_Transfer->multi) curl_multi_wakeup(m_Transfer->multi);
    }
}

void WebRequest::Dispose() {
    Abort();
    m_Handler.reset();
    // The transfer ends now, so a handler that writes on its thread writes no more.
    if (!isDone()) m_Transfer.reset();
}

void WebRequest::Complete(WebRequestResult result, std::string error) {
    if (isDone()) return;
    if (m_Sent) --s_InFlight;
    m_Result = result;
    m_Error = std::move(error);
    // Stop and join the transfer now (quick: it is over, or woken by its abort flag),
    // so a completed request holds no thread, connection or buffer.
    m_Transfer.reset();
    std::vector<uint8_t>().swap(m_Draining);
    SetProgress(downloadProgress());
    Finish();
}

// The async phase of a frame: hand over what arrived, then the result.
void WebRequest::Step() {
    if (m_AbortRequested) {
        Complete(WebRequestResult::ConnectionError, "Request aborted");
        return;
    }
    if (!m_Transfer) {
        const std::string_view why = CheckUrl(m_Url);
        Complete(WebRequestResult::ConnectionError, why.empty() ? "Unable to start the request" : std::string(why));
        return;
    }
    Transfer& t = *m_Transfer;
    if (!t.thread.joinable()) {
        Complete(WebRequestResult::ConnectionError, "Unable to start the request");
        return;
    }
    bool finished;
    bool headNow = false;
    {
        std::lock_guard lock(t.mutex);
        if (t.headReady && !m_HeadDelivered) {
            headNow = true;
            m_ResponseCode = t.code;
            m_ContentLength = t.contentLength;
            m_ResponseHeaders = std::move(t.responseHeaders);
        }
        if (t.sink)
            m_Delivered = t.taken;
        else
            m_Draining.swap(t.incoming);
        finished = t.finished;
    }
    t.space.notify_all();

    auto handler = m_Handler;  // a callback may Dispose the request
    if (headNow) {
        m_HeadDelivered = true;
        if (handler) handler->EngineResponse(*this);
        if (m_AbortRequested) {
            m_Draining.clear();
            Complete(WebRequestResult::ConnectionError, "Request aborted");
            return;
        }
    }
    if (!m_Draining.empty()) {
        const size_t n = m_Draining.size();
        const bool taken = !m_Handler || handler->EngineData(m_Draining.data(), n);
        m_Delivered += n;
        m_Draining.clear();
        if (m_AbortRequested) {
            Complete(WebRequestResult::ConnectionError, "Request aborted");
            return;
        }
        if (!taken) {
            t.abort = true;
            t.space.notify_all();
            curl_multi_wakeup(t.multi);
            Complete(WebRequestResult::DataProcessingError, "The download handler refused the data");
            return;
        }
    }
    SetProgress(downloadProgress());
    if (!finished) return;

    std::string statusLine;
    CURLcode code;
    std::string detail;
    bool overLimit, refused;
    {
        std::lock_guard lock(t.mutex);
        statusLine = t.statusLine;
        code = t.result;
        detail = t.detail;
        overLimit = t.overLimit;
        refused = t.refused;
    }
    if (refused) {
        Complete(WebRequestResult::DataProcessingError, "The download handler refused the data");
        return;
    }
    if (overLimit) {
        Complete(WebRequestResult::DataProcessingError,
                 Format("The answer is larger than the limit of {0} bytes", static_cast<int64_t>(t.limit)));
        return;
    }
    if (code != CURLE_OK) {
        m_TimedOut = code == CURLE_OPERATION_TIMEDOUT;
        Complete(WebRequestResult::ConnectionError, TransportError(code, detail.c_str()));
        return;
    }
    if (m_Handler) handler->EngineComplete();
    if (m_ResponseCode >= 400) {
        Complete(WebRequestResult::ProtocolError,
                 statusLine.empty() ? Format("HTTP/1.1 {0}", static_cast<int64_t>(m_ResponseCode)) : statusLine);
    } else {
        Complete(WebRequestResult::Success, {});
    }
}

}  // namespace engine
