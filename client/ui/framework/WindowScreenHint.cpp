/*
 * Shows system messages as lines that appear one after another, move when newer ones come and fade
 * out. Init starts ShowHint, which takes messages from SystemMessageQueue and passes them to
 * AddHint; Update ages each line through Step. When a line's fade ends, its SelfDestroy finds the
 * window through UIManager and removes the line by id. The window owns the ScreenHint objects in
 * m_Hints and destroys itself when the last is removed.
 */
#include "client/ui/framework/WindowScreenHint.h"

#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace {
// Switching off first makes the enabling a real change even for a tween that is already enabled.
void Restart(engine::Tween* t) {
    t->SetEnabled(false);
    t->SetEnabled(true);
}
}  // namespace

// --- a line ------------------------------------------------------------------------

ScreenHint::ScreenHint(engine::GameObject* item) : m_Item(item) { GetChilds(); }

void ScreenHint::GetChilds() {
    ZY_HOTFIX("ScreenHint.GetChilds");
    engine::Transform* root = m_Item ? m_Item->transform() : nullptr;
    m_TweenerShow = UIElement::Get<engine::Tween>(root, "tweener_show");
    m_TweenerDisappear = UIElement::Get<engine::Tween>(root, "tweener_disappear");
    m_TweenerPosition = UIElement::Get<engine::Tween>(root, "tweener_position");
    m_Txt = UIElement::Get<engine::UIText>(root, "img/txt_screen");
    m_TweenPos = UIElement::Get<engine::TweenAnchoredPosition>(root, "img");
    if (engine::Tween* t = m_TweenerDisappear.get()) m_DisappearEnd = t->onForwardEnd.Add([this] { SelfDestroy(); });
}

void ScreenHint::SetData(const std::string& content) {
    ZY_HOTFIX("ScreenHint.SetData", content);
    if (engine::UIText* t = m_Txt.get()) t->SetText(content);
    if (engine::Tween* t = m_TweenerShow.get()) t->SetEnabled(true);
    if (engine::GameObject* go = m_Item.get()) go->SetActive(true);
}

void ScreenHint::Step(float dt) {
    m_Time += dt;
    engine::Tween* fade = m_TweenerDisappear.get();
    // The fade starts once the line is 2 seconds old: with steps of 0.5, on the fourth. The
    // enabled test keeps later frames from starting a fade that is already running.
    if (m_Time >= 2.0f && fade && !fade->enabled() && fade->direction() == engine::Tween::Direction::Forward)
        fade->SetEnabled(true);
}

void ScreenHint::SetTweenerPos() {
    ZY_HOTFIX("ScreenHint.SetTweenerPos");
    engine::TweenAnchoredPosition* pos = m_TweenPos.get();
    if (!pos) return;
    // While m_IsExcute is unset the tween plays between its given ends; later calls raise both by
    // 30. With ends at y 0 and 30, the moves run 0 to 30, 30 to 60, then 60 to 90.
    if (m_IsExcute) {
        engine::Vector2 from = pos->from(), to = pos->to();
        from.y += 30;
        to.y += 30;
        pos->SetFrom(from);
        pos->SetTo(to);
    }
    m_IsExcute = true;
    pos->SetNormalizedTime(0);
    pos->SetDirection(engine::Tween::Direction::Forward);
    Restart(pos);
}

void ScreenHint::SelfDestroy() {
    ZY_HOTFIX("ScreenHint.SelfDestroy");
    // The window may free this line: keep what is needed before it does.
    engine::Ref<engine::GameObject> item = m_Item;
    const int32_t id = m_ID;
    if (auto* window = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)))
        window->RemoveScreenHint(id);
    if (engine::GameObject* go = item.get()) engine::Destroy(go);
}

// --- the window ----------------------------------------------------------------------

void WindowScreenHint::GetChilds() {
    ZY_HOTFIX("WindowScreenHint.GetChilds");
    element_text00 = UIElement::Find(this, kLineTemplatePath);
}

void WindowScreenHint::Init() {
    ZY_HOTFIX("WindowScreenHint.Init");
    m_Center = MessageCenter::Instance();
    m_Init = true;
    StartRoutine(ShowHint());
}

void WindowScreenHint::Update() {
    if (!m_Init) return;
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < m_Hints.size(); ++i) m_Hints[i]->Step(dt);
}

engine::Routine WindowScreenHint::ShowHint() {
    engine::Ref<WindowScreenHint> self(this);
    // Checked after every wait, as the window can be destroyed meanwhile. Successive lines are at
    // least m_AddTime seconds apart.
    while (self) {
        std::string content;
        if (TryGetSystemMessage(content)) {
            AddHint(content);
            co_await engine::WaitForSeconds(m_AddTime);
        } else {
            co_await engine::NextFrame{};
        }
    }
}

bool WindowScreenHint::TryGetSystemMessage(std::string& content) {
    ZY_HOTFIX_R("WindowScreenHint.TryGetSystemMessage");
    if (!m_Center || !SystemMessageQueue || !SystemMessageHandler) return false;
    // If A is refused and B accepted, A moves to DelayQueue, B is returned and later messages wait
    // for the next call.
    while (!SystemMessageQueue->empty()) {
        SystemMessagePacket packet = std::move(SystemMessageQueue->front());
        SystemMessageQueue->pop_front();
        if (SystemMessageHandler->CanShowSystemMessage(packet)) {
            content = std::move(packet.Content);
            return true;
        }
        if (DelayQueue) DelayQueue->push_back(std::move(packet));
    }
    return false;
}

void WindowScreenHint::AddHint(const std::string& content) {
    ZY_HOTFIX("WindowScreenHint.AddHint", content);
    engine::GameObject* tpl = element_text00.get();
    if (!tpl) return;
    // Hidden until SetData shows it.
    engine::GameObject* line = engine::Instantiate(tpl, tpl->parent());
    if (!line) return;
    line->transform()->SetLocalScale(engine::Vector3::one());
    auto hint = std::make_unique<ScreenHint>(line);
    hint->m_ID = Count;
    m_Hints.push_back(std::move(hint));
    // The new line is last and stays put; the older ones move to make room. With three lines,
    // indexes 0 and 1 move.
    if (m_Hints.size() > 1)
        for (size_t i = 0; i + 1 < m_Hints.size(); ++i) m_Hints[i]->SetTweenerPos();
    m_Hints.back()->SetData(content);
    // Unsigned addition wraps past the largest int32 instead of overflowing.
    Count = static_cast<int32_t>(static_cast<uint32_t>(Count) + 1u);
}

void WindowScreenHint::RemoveScreenHint(int32_t id) {
    ZY_HOTFIX("WindowScreenHint.RemoveScreenHint", id);
    for (size_t i = 0; i < m_Hints.size(); ++i)
        if (m_Hints[i]->m_ID == id) {
            // Ids are used because indexes shift with each removal. The erase frees the
            // ScreenHint, which may be the caller.
            m_Hints.erase(m_Hints.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    CheckWindowDestroy();
}

void WindowScreenHint::CheckWindowDestroy() {
    ZY_HOTFIX("WindowScreenHint.CheckWindowDestroy");
    // Called after a removal, so a window that has yet to show its first line is not destroyed
    // here.
    if (m_Hints.empty()) DestroyWindow();
}
