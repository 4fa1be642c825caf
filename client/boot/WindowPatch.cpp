/*
 * Runs the full-screen loading page of this window: hides it when made, dresses it with a random
 * background and its character when asked, and tells the player when the wait for the login data
 * runs long. Awake looks up the children by path or name and stores them in the fields the other
 * methods read, so they cope with a child the template lacks. ShowPage activates the page, and
 * from then on Update adds up time until the limit brings up the hint, whose button leads to
 * OnBackToLogin.
 */
#include "client/boot/WindowPatch.h"

#include "client/assets/IResources.h"
#include "client/boot/LoadingUI.h"
#include "client/net/ReconnectWorld.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/common/Util.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {
// Searches depth first and returns the first match, so a match deep in an early child wins over a
// later direct child. The starting transform itself is not tested; null means no descendant has
// the name.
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
            // A missing child still takes a slot, since ShowPage pairs characters with backgrounds
            // by index: qc003 sits at index 0 and belongs to background 1.
            m_Chars.emplace_back(c ? c->gameObject() : nullptr);
        }
    }
    if (engine::Transform* t = FindDeep(transform(), "patch_slider")) PatchSlider = t->GetComponent<engine::Slider>();
    if (engine::Transform* t = FindDeep(transform(), "patch_text")) PatchText = t->GetComponent<engine::UIText>();
    if (engine::GameObject* hint = UIElement::Find(this, "page_Loading/wait_hint")) {
        m_WaitHint = hint;
        hint->SetActive(false);
        if (auto* back = UIElement::Get<engine::Button>(this, "page_Loading/wait_hint/btn_back")) {
            // The listener holds a Ref and tests it, so a click that comes after the window is
            // destroyed does nothing.
            engine::Ref<WindowPatch> self(this);
            back->onClick.AddListener([self] {
                if (self) self->OnBackToLogin();
            });
        }
    }
}

void WindowPatch::Update() {
    // Only a loading page that waits for the login data counts; a scene switch after
    // it is covered for a moment and says nothing.
    if (m_Waited >= kWaitHintSeconds || !m_PageLoading || !m_PageLoading->activeSelf() ||
        LoadingUI::ms_IsLoginLoadingFinish)
        return;
    // Nothing here sets m_Waited back, so the time adds up over several showings of the page, and
    // once the limit is reached the first test above keeps the hint from being raised again.
    m_Waited += engine::Time::unscaledDeltaTime();
    if (m_Waited >= kWaitHintSeconds) ShowWaitHint();
}

void WindowPatch::ShowWaitHint() {
    ZY_HOTFIX("WindowPatch.ShowWaitHint");
    engine::Debug::LogWarning(engine::Format(
        "LoadingUI: the server's login data are not complete after {0} s; still waiting", kWaitHintSeconds));
    engine::GameObject* hint = m_WaitHint.get();
    if (!hint) return;
    if (auto* text = UIElement::Get<engine::UIText>(this, "page_Loading/wait_hint/txt_wait"))
        text->SetText(UIText(ETextIndex::eTI_1031_LoginDataWait));
    if (auto* label = UIElement::Get<engine::UIText>(this, "page_Loading/wait_hint/btn_back/txt"))
        label->SetText(UIText(ETextIndex::eTI_1032_BackToLogin));
    hint->SetActive(true);
}

void WindowPatch::OnBackToLogin() {
    ZY_HOTFIX("WindowPatch.OnBackToLogin");
    engine::Debug::Log("LoadingUI: the player leaves the wait for the login data");
    // The return to login takes this page away with the session it waited for.
    if (ReconnectWorld* reconnect = ReconnectWorld::Instance()) reconnect->ReturnLogin();
}

void WindowPatch::ShowPage(WindowPatchType type) {
    ZY_HOTFIX("WindowPatch.ShowPage", type);
    if (type != WindowPatchType::EWPT_Loading || !m_PageLoading) return;
    // The upper bound is exclusive, which gives 1, 2 or 3.
    const int32_t number = engine::Random::Range(1, 4);
    m_ShownBackground = number;
    if (engine::Transform* bg = m_PageLoading->transform()->Find("bg")) {
        if (auto* image = bg->GetComponent<engine::Image>()) {
            // Number 2 loads "Dynamic/img_LoadingBG02". When the picture is missing, the image
            // keeps the sprite it had and the page is shown all the same.
            auto sprite = IResources::Load<engine::Sprite>(engine::Format("Dynamic/img_LoadingBG{0:00}", number));
            if (sprite) image->SetSprite(std::move(sprite));
            else engine::Debug::LogError(engine::Format("WindowPatch: no picture Dynamic/img_LoadingBG{0:00}", number));
        }
    }
    // Index plus one is compared with the number: background 2 turns on index 1 (qc004) and turns
    // off the others, including one left on by an earlier call.
    for (size_t i = 0; i < m_Chars.size(); ++i)
        if (m_Chars[i]) m_Chars[i]->SetActive(static_cast<int32_t>(i) + 1 == number);
    Util::SetScreenSize("page_Loading", transform());
    m_PageLoading->SetActive(true);
}

void RegisterLoadingTypes() {
    if (engine::TypeRegistry::Of<WindowPatch>()) return;
    engine::TypeRegistry::Register<WindowPatch>("WindowPatch");
}
