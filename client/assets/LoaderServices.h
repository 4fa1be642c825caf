#pragma once
// Registration points of the services the resource loader calls but does not own.
// Each slot is filled by its own subsystem at start-up; a call through an empty
// slot logs once and gives the failure value.
//
//   UINameService::GetUIName   screen framework: the template name of a screen
//                              kind (UIName.GetUIName); empty when no member has it.
//   ImageService::SetSprite    UI toolkit: shows a sprite (or none) on an image
//                              element; with nativeSize the element takes the
//                              sprite's pixel size. False when `image` is no image.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
class Sprite;
}  // namespace engine

struct UINameService {
    static std::function<std::string(int32_t eui)> GetUIName;
    static std::string Call(int32_t eui);
};

struct ImageService {
    static std::function<bool(engine::Component* image, const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize)>
        SetSprite;
    static bool Call(engine::Component* image, const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize);
};
