#include "client/boot/HttpDownload.h"

#include <utility>

#include "engine/web/WebRequest.h"

engine::Routine HttpDownload::Start(std::string url, int32_t retryTimes, int32_t timeout, RequestCallback callback) {
    if (url.empty()) url = "empty error address";
    int32_t tries = 0;
    while (true) {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
        request->SetTimeout(timeout);
        co_await request->SendWebRequest();
        const bool failed = request->isHttpError() || request->isNetworkError() ||
                            request->result() == engine::WebRequestResult::DataProcessingError;
        ++tries;
        if (tries >= retryTimes || !failed) {
            if (callback) callback(*request, !failed);
            request->Dispose();
            co_return;
        }
        request->Dispose();
    }
}
