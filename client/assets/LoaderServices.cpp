/*
 * Forwards calls to functions held in two static slots, and turns an empty slot into an ordinary
 * failure value where calling it directly would throw std::bad_function_call.
 */
#include "client/assets/LoaderServices.h"

#include "engine/core/Log.h"

std::function<std::string(int32_t)> UINameService::GetUIName;
std::function<bool(engine::Component*, const std::shared_ptr<engine::Sprite>&, bool)> ImageService::SetSprite;

std::string UINameService::Call(int32_t eui) {
    if (!GetUIName) {
        // Local to this function, so each service reports its own empty slot, once per run.
        static bool logged = false;
        if (!logged) engine::Debug::LogError("UINameService.GetUIName is not registered (screen framework)");
        logged = true;
        return {};
    }
    return GetUIName(eui);
}

bool ImageService::Call(engine::Component* image, const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize) {
    if (!SetSprite) {
        static bool logged = false;
        if (!logged) engine::Debug::LogError("ImageService.SetSprite is not registered (UI toolkit)");
        logged = true;
        return false;
    }
    return SetSprite(image, sprite, nativeSize);
}
