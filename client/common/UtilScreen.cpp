/*
 * Fits the interface and the camera to unusually tall or wide screens, and does small jobs on
 * widgets and game objects such as scroll arrows, cloned list elements, colours and text sizes. No
 * state is kept here: the functions read the screen, camera or object at the time of the call, and
 * those that change something write straight to it. Most skip a missing object silently, while the
 * two that fit a rect to the screen log an error when they cannot find it.
 */
#include <cmath>

#include "client/common/Util.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITypes.h"

using engine::Vector2;

namespace {

// The layout's size in interface units, a 9:16 portrait page. Pixels turn into units by the factor
// 720 / screen width.
constexpr float kReferenceWidth = 720.0f;
constexpr float kReferenceHeight = 1280.0f;

// Folds a dead parent, a path without a match and a transform that is no RectTransform into one
// null, so callers have a single case to test.
engine::RectTransform* RectAt(engine::Transform* parent, std::string_view path) {
    if (!engine::IsValid(parent)) return nullptr;
    return dynamic_cast<engine::RectTransform*>(parent->Find(path));
}

// The child at the path, else the first object of that name or path found
// depth-first through the children in order.
engine::GameObject* FindChildByRecursive(engine::GameObject* parent, std::string_view name) {
    // Tried before going deeper, so a match here wins over one further down an earlier branch.
    // `parent` is used unchecked; SetActiveChildRecursive tests the root.
    if (engine::GameObject* hit = parent->FindChild(name)) return hit;
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (engine::GameObject* hit = FindChildByRecursive(parent->GetChild(i), name)) return hit;
    return nullptr;
}

// One arrow: shown while its condition holds, hidden when the bar has no room to scroll.
void ShowArrow(engine::GameObject* arrow, bool show) {
    if (engine::IsValid(arrow)) arrow->SetActive(show);
}

void BarArrows(const engine::Scrollbar* bar, engine::GameObject* towardsOne, engine::GameObject* towardsZero) {
    // Without a bar the arrows keep whatever state they had.
    if (!engine::IsValid(bar)) return;
    // In the middle, from 0.2 to 0.8, both arrows show. At 0.9 only the one towards zero is left,
    // at 0.1 only the one towards one.
    const bool scrolls = bar->size() < 0.85f;
    ShowArrow(towardsOne, scrolls && bar->value() <= 0.8f);
    ShowArrow(towardsZero, scrolls && bar->value() >= 0.2f);
}

// `ok` is cleared on bad input and never set, so one flag can gather the outcome of several calls.
// "7F" gives 7, then 7 * 16 + 15 = 127.
int HexPair(std::string_view digits, size_t at, bool& ok) {
    if (at + 2 > digits.size()) {
        ok = false;
        return 0;
    }
    int v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = digits[i];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= c - '0';
        else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
        else ok = false;
    }
    // Once `ok` is false, from this pair or an earlier one, the result is 0.
    return ok ? v : 0;
}

}  // namespace

void Util::SetScreenSize(std::string_view childPath, engine::Transform* parent) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Only screens taller than 2:1 go on. The width test comes first because it guards the
    // division.
    if (width <= 0 || !(static_cast<float>(height) / static_cast<float>(width) > 2.0f)) return;
    engine::RectTransform* rect = RectAt(parent, childPath);
    if (!rect) {
        engine::Debug::LogError(engine::Format("Util.SetScreenSize: no rect at {0}", childPath));
        return;
    }
    // Zero or less here, so the top edge moves down until a 2:1 area is left. On 1080 by 2400 it
    // is (2160 - 2400) * 720 / 1080 = -160: the screen is 1600 units high and 1440 remain, twice
    // the width of 720.
    const float top = static_cast<float>(2 * width - height) * kReferenceWidth / static_cast<float>(width);
    // Read before the anchors change, so that the horizontal offset is written back as it was.
    const float right = rect->offsetMax().x;
    rect->SetAnchorMin({0.5f, 0.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetOffsetMax({right, top});
}

void Util::SetScreenAspect(std::string_view path, engine::Transform* parent, bool findBelowParent) {
    // Only landscape screens are handled; portrait and square ones keep their layout.
    if (!(engine::Screen::height() < engine::Screen::width())) return;
    engine::RectTransform* rect = nullptr;
    if (findBelowParent) {
        rect = RectAt(parent, path);
    } else if (engine::GameObject* go = engine::GameObject::Find(path)) {
        rect = dynamic_cast<engine::RectTransform*>(go->transform());
    }
    if (!rect) {
        engine::Debug::LogError(engine::Format("Util.SetScreenAspect: no rect at {0}", path));
        return;
    }
    // With both anchors on one point the size delta is the full size, so the rect becomes 720 by
    // 1280 whatever its parent measures.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({kReferenceWidth, kReferenceHeight});
}

bool Util::IsScreen21x9() {
    const engine::Camera* cam = engine::Camera::main();
    // Aspect is width over height, so this accepts anything narrower than 1:2 and not one exact
    // shape: 0.45 passes, 0.5 does not.
    return cam && cam->pixelWidth() < cam->pixelHeight() && cam->aspect() < 0.5f;
}

void Util::SetEffectViewport(bool enable) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    if (!enable) {
        cam->SetRect({0, 0, 1, 1});
        return;
    }
    // The camera's shape over the whole screen, so enabling twice changes nothing.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    const float aspect = w / h;
    if (h < w) {
        // The share of the width that gives a 1:2 picture at full height. On 1920 by 1080 it is
        // 0.5 / 1.778 = 0.281, or 540 pixels, and the x offset of 0.359 centres it.
        const float strip = 0.5f / aspect;
        cam->SetRect({(1.0f - strip) * 0.5f, 0.0f, strip, 1.0f});
    } else {
        // The same 1:2 shape at full width: on 1080 by 2400 the height is 0.9 of the screen, 2160
        // pixels, starting at y 0.
        cam->SetRect({0.0f, 0.0f, 1.0f, 2.0f * aspect});
    }
}

void Util::StretchToFitParent(engine::Image* image) {
    if (!engine::IsValid(image) || !image->sprite()) return;
    engine::RectTransform* rect = image->rectTransform();
    if (!rect) return;
    const engine::Rect parent = rect->ParentRect();
    const engine::Rect sprite = image->sprite()->rect();
    if (sprite.width <= 0 || sprite.height <= 0) return;
    float w = 0, h = 0;
    // The sprite's own shape decides which side is matched; the other follows from its proportions
    // and may exceed the parent. In a parent of 300 by 400, a 200 by 100 sprite becomes 800 by 400
    // and a 100 by 200 one 300 by 600.
    if (sprite.width > sprite.height) {
        h = parent.height;
        w = h * sprite.width / sprite.height;
    } else {
        w = parent.width;
        h = w * sprite.height / sprite.width;
    }
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void Util::ScrollRectHint(engine::ScrollRect* scroll, Vector2 /*position*/, engine::GameObject* top,
                          engine::GameObject* bottom, engine::GameObject* left, engine::GameObject* right) {
    if (!engine::IsValid(scroll)) return;
    // Value 1 belongs to the right end of the horizontal bar and the top of the vertical one,
    // hence the order of the arrows. The bars supply the position, so the parameter is not needed.
    BarArrows(scroll->horizontalScrollbar(), right, left);
    BarArrows(scroll->verticalScrollbar(), top, bottom);
}

engine::GameObject* Util::NewElement(engine::GameObject* templateObject) {
    if (!engine::IsValid(templateObject)) return nullptr;
    engine::RegisterUITypes();  // elements are made of the toolkit's widgets; a no-op once registered
    engine::GameObject* copy = engine::Instantiate(templateObject, templateObject->parent());
    if (!copy) return nullptr;
    copy->transform()->SetLocalScale(engine::Vector3::one());
    // Switched on explicitly, so a template that is kept inactive can still be used.
    copy->SetActive(true);
    return copy;
}

void Util::SetActiveChild(engine::GameObject* go, std::string_view path, bool active) {
    if (!engine::IsValid(go)) return;
    if (engine::GameObject* child = go->FindChild(path)) child->SetActive(active);
}

// Switches the first match only; further objects of the same name stay as they are.
void Util::SetActiveChildRecursive(engine::GameObject* go, std::string_view name, bool active) {
    if (!engine::IsValid(go)) return;
    if (engine::GameObject* child = FindChildByRecursive(go, name)) child->SetActive(active);
}

engine::Routine Util::FixedGraphicComponentShow(engine::Graphic* graphic) {
    // The graphic may be destroyed during the frame waited for, so it is held through a Ref and
    // tested again afterwards; a plain pointer could dangle.
    engine::Ref<engine::Graphic> target = graphic;
    co_await engine::NextFrame{};
    if (!target) co_return;
    // Off and on again at once. The graphic ends up enabled even if it was disabled before the
    // call.
    target->SetEnabled(false);
    target->SetEnabled(true);
}

engine::Color Util::TwinkleColor(float time, engine::Color baseColor, engine::Color targetColor) {
    // The first half of each second shows the target colour, the second half the base: 3.2 gives
    // target, 3.7 base. Negative times give the target.
    if (time < 0.0f || time - std::floor(time) < 0.5f) return targetColor;
    return baseColor;
}

engine::Color Util::HexColorToColor(std::string_view text) {
    // "#FF8000" becomes red 1, green 128 / 255 = 0.502, blue 0 and alpha 1. Alpha is read only
    // when there are exactly eight digits.
    const std::string digits = engine::Text::Replace(text, "#", "");
    bool ok = true;
    const int r = HexPair(digits, 0, ok), g = HexPair(digits, 2, ok), b = HexPair(digits, 4, ok);
    float a = 1.0f;
    if (digits.size() == 8) a = static_cast<float>(HexPair(digits, 6, ok)) / 255.0f;
    // A colour is returned even so: pairs read before the bad one keep their value, and it and the
    // later ones are 0.
    if (!ok) engine::Debug::LogError(engine::Format("Util.HexColorToColor: \"{0}\" is no colour", text));
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

float Util::GetWidthOfWord(engine::GameObject* go) {
    const engine::UIText* text = engine::IsValid(go) ? go->GetComponent<engine::UIText>() : nullptr;
    if (!text) return 0.0f;
    float width = 0.0f;
    // Line widths are added up, not compared: lines of 40 and 30 units give 70.
    for (const std::string& line : engine::Text::Split(text->text(), '\n'))
        width += engine::UIText::MeasureWidth(line, text->fontSize(), text->supportRichText());
    return width;
}

float Util::GetHeightOfWord(engine::GameObject* go) {
    const engine::UIText* text = engine::IsValid(go) ? go->GetComponent<engine::UIText>() : nullptr;
    // The toolkit measures in units already: no pixels-per-unit to divide by.
    return text ? text->preferredHeight() : 0.0f;
}
