#include "client/boot/WindowPatch.h"

#include "client/assets/IResources.h"
#include "client/common/Util.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace {
engine::Transform* FindDeep(engine::Transform* t, std::string_view name) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        if (c->name() == name) return c;
        if (engine::Transform* d = FindDeep(c, name)) return d;
    }
    return nullptr;
}
}  // namespace

void WindowPatch::Awake() {
    if (engine::Transform* page = transform()->Find("page_Loading")) {
        m_PageLoading = page->gameObject();
        page->gameObject()->SetActive(false);
        for (int n : {3, 4, 5, 6}) {
            engine::Transform* c = page->Find(engine::Format("img_character/qc{0:000}", n));
            m_Chars.emplace_back(c ? c->gameObject() : nullptr);
        }
    }
    if (engine::Transform* t = FindDeep(transform(), "patch_slider")) PatchSlider = t->GetComponent<engine::Slider>();
    if (engine::Transform* t = FindDeep(transform(), "patch_text")) PatchText = t->GetComponent<engine::UIText>();
}

void WindowPatch::ShowPage(WindowPatchType type) {
    ZY_HOTFIX("WindowPatch.ShowPage", type);
    if (type != WindowPatchType::EWPT_Loading || !m_PageLoading) return;
    const int32_t number = engine::Random::Range(1, 4);
    m_ShownBackground = number;
    if (engine::Transform* bg = m_PageLoading->transform()->Find("bg")) {
        if (auto* image = bg->GetComponent<engine::Image>()) {
            auto sprite = IResources::Load<engine::Sprite>(engine::Format("Dynamic/img_LoadingBG{0:00}", number));
            if (sprite) image->SetSprite(std::move(sprite));
            else engine::Debug::LogError(engine::Format("WindowPatch: no picture Dynamic/img_LoadingBG{0:00}", number));
        }
    }
    for (size_t i = 0; i < m_Chars.size(); ++i)
        if (m_Chars[i]) m_Chars[i]->SetActive(static_cast<int32_t>(i) + 1 == number);
    Util::SetScreenSize("page_Loading", transform());
    m_PageLoading->SetActive(true);
}

void RegisterLoadingTypes() {
    if (engine::TypeRegistry::Of<WindowPatch>()) return;
    engine::TypeRegistry::Register<WindowPatch>("WindowPatch");
}
