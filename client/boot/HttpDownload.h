#pragma once
// The client's HTTP downloads. For now the static retrying GET that the setup step
// uses for the redirect list and the setup text:
//
//   co_await HttpDownload::Start(url, 3, 5, [&](engine::WebRequest& req, bool ok) {
//       if (ok) text = std::string(req.downloadHandler()->text());
//       else error = req.error();
//   });
//
// The download worker with its file downloads and memory fetch joins this class
// with the patcher.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

class HttpDownload {
public:
    // The finished request (body in memory, or its error text) and whether it succeeded.
    using RequestCallback = std::function<void(engine::WebRequest& request, bool success)>;

    // A routine: GET `url` with a time-out of `timeout` seconds, again at once on an
    // HTTP error status or a network error until `retryTimes` attempts are used
    // (at least one is made), then the callback once with the last request, which is
    // released afterwards. An empty URL is requested as "empty error address".
    static engine::Routine Start(std::string url, int32_t retryTimes, int32_t timeout, RequestCallback callback);
};
