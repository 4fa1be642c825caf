// Bullet comments: the comment, the lane, and the scene's lane choice and pool.
#include "client/ui/story/live/ScreenTalk.h"

#include <algorithm>
#include <limits>

#include "client/tables/QueryDB.h"
#include "client/tables/ScriptExtension.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {

// Converts toward zero. NaN gives 0 and values outside the int32_t range clamp to its limits,
// because a plain cast of either is undefined in C++.
int32_t Trunc(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

std::string Masked(const std::string& text) {
    const TextLimitQueryTable* t = QueryDB::TextLimit();
    return t ? t->FixTextLimit(text, "*") : text;
}

}  // namespace

// --- the comment ------------------------------------------------------------------

ScreenTalk::ScreenTalk(engine::GameObject* item) : m_Item(item) {
    m_Ts = item ? dynamic_cast<engine::RectTransform*>(item->transform()) : nullptr;
    m_Text = item ? item->GetComponent<engine::UIText>() : nullptr;
    Reset();
}

// m_DataContent keeps the message as received; only the label gets the masked text.
void ScreenTalk::SetData(const LiveMessage& message) {
    m_DataID = message.ID();
    m_DataContent = message.Content();
    SetText(Masked(message.Content()));
}

void ScreenTalk::SetText(const std::string& text) {
    if (engine::UIText* t = m_Text.get()) t->SetText(text);
}

// With a null parent the comment stays where it is, scale included.
void ScreenTalk::SetParent(engine::Transform* parent) {
    if (!m_Item || !parent) return;
    m_Item->transform()->SetParent(parent, true);
    m_Item->transform()->SetLocalScale({1, 1, 1});
}

void ScreenTalk::SetActive(bool on) { UIElement::Show(m_Item, on); }

int32_t ScreenTalk::GetWidth() const {
    const engine::RectTransform* rt = m_Ts.get();
    return rt ? Trunc(rt->rect().width) : 0;
}

void ScreenTalk::SetFrom(engine::Vector3 from) {
    m_From = from;
    if (m_Item) m_Item->transform()->SetLocalPosition(from);
}

engine::UIText* ScreenTalk::Text() const { return m_Text.get(); }

// Flight runs leftward, so the end is reached once local x is at or below m_To.x. A comment
// without its object counts as ended, which lets the lane drop it.
bool ScreenTalk::IsEnd() const {
    if (!m_Item) return true;
    return m_Item->transform()->localPosition().x <= m_To.x;
}

// The step is made in world space along the object's own axes, so m_Speed must be in world units;
// m_From and m_To are local to the lane anchor.
void ScreenTalk::Move(float deltaTime) {
    if (!m_Item) return;
    engine::Transform* t = m_Item->transform();
    t->SetPosition(t->position() + t->rotation() * (m_Speed * deltaTime));
}

// The message id, the stored content and the OnScreenTalkDestroy callback survive a reset; Destroy
// relies on the callback still being set.
void ScreenTalk::Reset() {
    m_TrailNo = 0;
    SetText({});
    if (engine::UIText* t = m_Text.get()) t->SetColor(engine::Color::white());
    m_From = {0, 0, 0};
    m_To = {0, 0, 0};
    m_Speed = {-1, 0, 0};
}

// Ends the flight, not the object: the callback hands the cleared comment back to its receiver for
// reuse.
void ScreenTalk::Destroy() {
    Reset();
    if (OnScreenTalkDestroy) OnScreenTalkDestroy(this);
}

// --- the lane ---------------------------------------------------------------------

ScreenTrail::ScreenTrail(int32_t trailNo, engine::Transform* anchor, engine::RectTransform* parentRect)
    : m_ParentRectTs(parentRect), m_Ts(anchor), m_TrailNo(trailNo) {}

// The text must be set and laid out beforehand, since the width read here fixes both the path and
// the speed.
bool ScreenTrail::TakeScreenTalk(ScreenTalk* talk) {
    if (!talk) return false;
    talk->SetParent(m_Ts.get());
    const int32_t w = talk->GetWidth();
    const engine::RectTransform* root = m_ParentRectTs.get();
    const int32_t W = root ? Trunc(root->rect().width) : 0;
    // Root width 1000 and comment width 200 give 500 + 100 = 600: the comment flies from x = 600
    // to x = -600, its full width beyond the root's half width at both ends.
    const int32_t half = W / 2 + w / 2;
    talk->SetFrom({static_cast<float>(half), 0, 0});
    talk->SetTo({static_cast<float>(-half), 0, 0});
    const float scaleX = root ? root->localScale().x : 1.0f;
    // The local path, 1200 in that example, is scaled to world units for Move. Every flight is
    // planned for the same MOVING_TIME, so longer comments move faster.
    const int32_t d = Trunc(static_cast<float>(half) * 2 * scaleX);
    talk->SetSpeed({static_cast<float>(d / -MOVING_TIME), 0, 0});
    talk->SetTrailNo(m_TrailNo);
    m_ScreenTalkList.push_back(talk);
    return true;
}

void ScreenTrail::Move(float deltaTime) {
    if (!IsValid()) return;
    for (ScreenTalk* talk : m_ScreenTalkList) {
        // Ended comments are only gathered here, because erasing from the list inside this loop
        // would invalidate its iterator.
        if (talk->IsEnd()) m_DestroyScreenTalkList.push_back(talk);
        else talk->Move(deltaTime);
    }
    if (m_DestroyScreenTalkList.empty()) return;
    for (ScreenTalk* talk : m_DestroyScreenTalkList) {
        // The comment leaves the lane before Destroy, which may put it in the pool for another
        // lane to take.
        std::erase(m_ScreenTalkList, talk);
        talk->Destroy();
    }
    m_DestroyScreenTalkList.clear();
}

// Pass a comment flying in this lane: Destroy runs even if the list doesn't hold it.
void ScreenTrail::RemoveBullet(ScreenTalk* talk) {
    if (!talk) return;
    std::erase(m_ScreenTalkList, talk);
    talk->Destroy();
}

// --- the scene's lanes and pool -----------------------------------------------------

void LiveSystemUI::MakeTrails() {
    engine::GameObject* trails = UIElement::Find(m_Screen.get(), "trails");
    if (!trails) return;
    auto* root = dynamic_cast<engine::RectTransform*>(transform());
    for (int32_t n = 0; n < TRAIL_COUNT; ++n) {
        // Lane n sits on child "trail_pos" n + 1, so lane 0 uses trail_pos1. A missing anchor
        // still gets its lane, keeping list index and lane number equal.
        engine::GameObject* anchor = UIElement::Find(trails, engine::Format("trail_pos{0}", n + 1));
        m_ScreenTalkTrailList.push_back(
            std::make_unique<ScreenTrail>(n, anchor ? anchor->transform() : nullptr, root));
    }
}

// Appends, so the list must be empty beforehand for each lane to appear once.
void LiveSystemUI::InitialRandomTrailList() {
    ZY_HOTFIX("LiveSystemUI.InitialRandomTrailList");
    for (int32_t n = 0; n < TRAIL_COUNT; ++n) m_RandomTrailList.push_back(n);
    ScriptExtension::ShuffleAll(m_RandomTrailList);
}

int32_t LiveSystemUI::RandomGetTrailNo() {
    ZY_HOTFIX_R("LiveSystemUI.RandomGetTrailNo");
    if (m_RandomTrailList.empty()) return 0;
    // With eight lanes the draw covers the first 8 - 3 = 5 entries. The drawn lane goes to the
    // back, index 7, and each later draw shifts it one forward, so it can't come up in the next
    // three draws. Drawing index 2 from 0..7 returns 2 and leaves 0,1,3,4,5,6,7,2.
    const int32_t pool = std::min<int32_t>(TRAIL_COUNT - NO_REPEAT, static_cast<int32_t>(m_RandomTrailList.size()));
    const int32_t index = engine::Random::Range(0, pool);
    const int32_t no = m_RandomTrailList[static_cast<size_t>(index)];
    m_RandomTrailList.erase(m_RandomTrailList.begin() + index);
    m_RandomTrailList.push_back(no);
    return no;
}

// Takes the longest idle comment first and clones the template only when none is idle. m_AllTalks
// owns each comment; the queue and the lanes hold plain pointers, which stay valid as the vector
// grows.
ScreenTalk* LiveSystemUI::GenScreenTalk() {
    if (!m_ScreenTalks.empty()) {
        ScreenTalk* talk = m_ScreenTalks.front();
        m_ScreenTalks.pop_front();
        talk->SetActive(true);
        return talk;
    }
    engine::GameObject* tpl = m_ScreenTalk.get();
    if (!tpl) return nullptr;
    engine::Transform* parent = tpl->transform()->parent();
    engine::GameObject* copy = engine::Instantiate(tpl, parent ? parent->gameObject() : nullptr);
    UIElement::Show(copy, true);
    m_AllTalks.push_back(std::make_unique<ScreenTalk>(copy));
    return m_AllTalks.back().get();
}

void LiveSystemUI::AddScreenTalk(int32_t trailNo, const LiveMessage& message) {
    ZY_HOTFIX("LiveSystemUI.AddScreenTalk", trailNo);
    // Checked before GenScreenTalk, so a bad lane number doesn't take a comment out of the pool.
    if (trailNo < 0 || trailNo >= static_cast<int32_t>(m_ScreenTalkTrailList.size())) return;
    ScreenTalk* talk = GenScreenTalk();
    if (!talk) return;
    talk->SetData(message);
    talk->OnScreenTalkDestroy = [this](ScreenTalk* t) { OnScreenTalkDestroy(t); };
    // The width follows the new text only after a layout pass.
    if (auto* root = dynamic_cast<engine::RectTransform*>(transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    m_ScreenTalkTrailList[static_cast<size_t>(trailNo)]->TakeScreenTalk(talk);
}

void LiveSystemUI::OnScreenTalkDestroy(ScreenTalk* talk) { RecycleScreenTalk(talk); }

// Call once per flight, after Reset: nothing here stops the same comment being queued twice, and
// then two messages would share it. Without a pool object it stays under its lane anchor, hidden.
void LiveSystemUI::RecycleScreenTalk(ScreenTalk* talk) {
    if (!talk) return;
    talk->SetParent(m_ScreenTalkPoolTs ? m_ScreenTalkPoolTs->transform() : nullptr);
    talk->SetActive(false);
    m_ScreenTalks.push_back(talk);
}
