#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() {
    Camera* found = nullptr;
    Runtime::Current().ForEachObject([&found](GameObject* go) {
        if (!go->activeInHierarchy() || !go->CompareTag("MainCamera")) return true;
        std::vector<Camera*> cams;
        go->GetComponents<Camera>(cams);
        for (Camera* c : cams) {
            if (c->enabled()) {
                found = c;
                return false;
            }
        }
        return true;
    });
    return found;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float x0 = std::clamp(m_Rect.x, 0.0f, 1.0f), y0 = std::clamp(m_Rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(m_Rect.x + m_Rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(m_Rect.y + m_Rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

}  // namespace engine
