/*
 * Two choice windows that end in a request to the server. The first picks a lead, either through
 * full pages that can be turned or straight from the portraits, and asks for confirmation before
 * sending; m_NowSelect carries the choice through all these steps. The second offers two ways by
 * their points, or only displays the points just gained and closes itself. Its opener must set the
 * page type and the score before Init, because Init decides by them. The rules at the top hold the
 * page order and the figure's placement.
 */
#include "client/ui/routes/road/RouteWindows.h"

#include <algorithm>
#include <string>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

// A button missing from the template is skipped, so the rest of the window still gets its
// listeners.
void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

}  // namespace

namespace RouteRules {

// Turns pages in the ring 1, 3, 4, 1, leaving out 2: from 1 the sum is 2 and becomes 3, and from 4
// the sum is 5 and wraps to 1.
int32_t NextChar(int32_t n) {
    n = n + 1 > 4 ? 1 : n + 1;
    return n == 2 ? 3 : n;
}

// The same ring backwards: from 3 the result 2 is moved on to 1, and from 1 the result 0 wraps to
// 4. The skip must lead away from the start here, so it goes to 1 and not to 3.
int32_t PreChar(int32_t n) {
    n = n - 1 < 1 ? 4 : n - 1;
    return n == 2 ? 1 : n;
}

void SpinePlacement(int32_t w, int32_t h, float& scale, float& y) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Compares height with width for a portrait screen. At 1080 by 1920 both sides are 1920, so
    // exactly 16:9 still takes the fixed small placement.
    if (fh <= fw * 16.0f / 9.0f) {
        scale = 0.6275f;
        y = -640.0f;
        return;
    }
    // Screens taller than 2:1 are held at the upper values, so the figure stops growing: 1080 by
    // 2340 gets 0.705 and -720.
    if (fh > 2.0f * fw) {
        scale = 0.705f;
        y = -720.0f;
        return;
    }
    // Kept apart so that no product is fused into a sum.
    const float r = fh / (2.0f * fw);
    // The differences are weighted by the height's share of a 2:1 screen. At 1080 by 2040 the
    // share is about 0.944, giving a scale of about 0.701 and a y of about -715.6. At exactly 2:1
    // the share is 1 and the result equals the tall case.
    const float ds = (0.705f - 0.6275f) * r;
    const float dy = (-720.0f + 640.0f) * r;
    scale = 0.6275f + ds;
    y = -640.0f + dy;
}

}  // namespace RouteRules

// --- WindowSelectChar ---

void WindowSelectChar::GetChilds() {
    ZY_HOTFIX("WindowSelectChar.GetChilds");
    engine::GameObject* root = gameObject();
    engine::Ref<WindowSelectChar> self(this);
    for (int32_t i = 0; i < 4; ++i) {
        m_ButtonChars[i] = UIElement::Get<engine::Button>(root, engine::Format("window/chars/btn_char0{0}", i + 1));
        m_PageChars[i] = UIElement::Find(root, engine::Format("window/page_select/pages/page0{0}", i + 1));
        // Each listener takes its own copy of the number, which counts from 1 like the pages and
        // the leads.
        const int32_t n = i + 1;
        Bind(m_ButtonChars[i].get(), [self, n] {
            if (!self) return;
            if (SlideActionDetect* swipe = self->m_SlideActionDetect.get()) swipe->Reset();
            self->OpenPageSelect(n);
        });
    }
    // Page 2 is left out, in step with the page order, so its figure would not be placed by Init.
    for (int32_t n : {1, 3, 4})
        if (auto* spine = UIElement::Get<engine::RectTransform>(root, engine::Format("window/page_select/pages/page0{0}/spine", n)))
            m_Spines.emplace_back(spine);
    m_PageSelect = UIElement::Find(root, "window/page_select");
    m_BtnSelect = UIElement::Get<engine::Button>(root, "window/page_select/btn_select");
    m_BtnBack = UIElement::Get<engine::Button>(root, "window/page_select/btn_back");
    m_BtnNext = UIElement::Get<engine::Button>(root, "window/page_select/btn_next");
    m_BntPre = UIElement::Get<engine::Button>(root, "window/page_select/btn_pre");
    m_SlideActionDetect = UIElement::Get<SlideActionDetect>(root, "window/page_select");
    Bind(m_BtnNext.get(), [self] { if (self) self->NextChar(); });
    Bind(m_BntPre.get(), [self] { if (self) self->PreChar(); });
    Bind(m_BtnSelect.get(), [self] { if (self) self->SelectChar(); });
    Bind(m_BtnBack.get(), [self] { if (self) self->ClosePageSelect(); });
    if (SlideActionDetect* swipe = m_SlideActionDetect.get()) {
        // A swipe to the left goes forward like the next button, so both inputs follow the same
        // ring.
        swipe->m_EventSlideLeftEnd = [self] { if (self) self->NextChar(); };
        swipe->m_EventSlideRightEnd = [self] { if (self) self->PreChar(); };
    }
    Util::SetScreenSize("window/page_select", transform());
    // The pages stay hidden until a portrait is tapped.
    UIElement::Show(m_PageSelect, false);
}

void WindowSelectChar::Init() {
    ZY_HOTFIX("WindowSelectChar.Init");
    float scale = 0, y = 0;
    RouteRules::SpinePlacement(engine::Screen::width(), engine::Screen::height(), scale, y);
    for (const auto& spine : m_Spines) {
        engine::RectTransform* rt = spine.get();
        if (!rt) continue;
        rt->SetLocalScale(engine::Vector3(scale, scale, 0));
        // Anchors are set before the position because the anchored position is measured from them.
        // With both at the centre, y is an offset from the parent's middle and the negative values
        // move the figure down.
        rt->SetAnchorMin(engine::Vector2(0.5f, 0.5f));
        rt->SetAnchorMax(engine::Vector2(0.5f, 0.5f));
        rt->SetAnchoredPosition(engine::Vector2(0, y));
    }
}

void WindowSelectChar::OpenPageSelect(int32_t n) {
    ZY_HOTFIX("WindowSelectChar.OpenPageSelect", n);
    // Stored first, since SelectChar reads the choice from here. In change mode no page is shown
    // and the question follows the tap directly.
    m_NowSelect = n;
    if (m_Type == ESelectCharPageType::eSCP_Change) {
        SelectChar();
        return;
    }
    UIElement::Show(m_PageSelect, true);
    for (int32_t i = 0; i < 4; ++i) UIElement::Show(m_PageChars[i], i + 1 == n);
}

void WindowSelectChar::NextChar() {
    ZY_HOTFIX("WindowSelectChar.NextChar");
    // Turning a page goes through OpenPageSelect, so the stored choice and the visible page cannot
    // drift apart.
    OpenPageSelect(RouteRules::NextChar(m_NowSelect));
}

void WindowSelectChar::PreChar() {
    ZY_HOTFIX("WindowSelectChar.PreChar");
    OpenPageSelect(RouteRules::PreChar(m_NowSelect));
}

void WindowSelectChar::SelectChar() {
    ZY_HOTFIX("WindowSelectChar.SelectChar");
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* row = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, m_NowSelect) : nullptr;
    // If the table has no row for the lead, the question is still asked, with an empty name.
    const std::string content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_2171_SureChangeChar), row ? row->m_Name : std::string());
    // The callback keeps the window but not the number: SureSelectChar reads m_NowSelect when the
    // box is confirmed. Code that changes the field while the box is open would change what is
    // sent.
    engine::Ref<WindowSelectChar> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, content,
                          MessageBoxAction([self](const std::any&) { if (self) self->SureSelectChar(); }));
}

void WindowSelectChar::SureSelectChar() {
    ZY_HOTFIX("WindowSelectChar.SureSelectChar");
    // The two modes use different requests, a change of the lead or a first selection. The window
    // closes without waiting for the answer.
    if (m_Type == ESelectCharPageType::eSCP_Change) SendData::ChangeMainActor(m_NowSelect);
    else SendData::SelectMainActor(m_NowSelect);
    CloseBtnClick();
}

void WindowSelectChar::ClosePageSelect() {
    ZY_HOTFIX("WindowSelectChar.ClosePageSelect");
    // Zero means no choice, outside the 1 to 4 used by portraits and pages.
    m_NowSelect = 0;
    UIElement::Show(m_PageSelect, false);
}

// --- WindowSelectWay ---

void WindowSelectWay::GetChilds() {
    ZY_HOTFIX("WindowSelectWay.GetChilds");
    engine::GameObject* root = gameObject();
    m_Way1Btn = UIElement::Get<engine::Button>(root, "window/way1");
    m_Way2Btn = UIElement::Get<engine::Button>(root, "window/way2");
    m_Way1Img = UIElement::Get<engine::Image>(root, "window/way1");
    m_Way2Img = UIElement::Get<engine::Image>(root, "window/way2");
    m_Way1Txt = UIElement::Get<engine::Image>(root, "window/way1/title");
    m_Way2Txt = UIElement::Get<engine::Image>(root, "window/way2/title");
    m_Way1Value = UIElement::Get<engine::UIText>(root, "window/way1/txt_value");
    m_Way2Value = UIElement::Get<engine::UIText>(root, "window/way2/txt_value");
    m_Way1PlusValue = UIElement::Get<engine::UIText>(root, "window/way1/txt_plus");
    m_Way2PlusValue = UIElement::Get<engine::UIText>(root, "window/way2/txt_plus");
    m_Way1Change = UIElement::Find(root, "window/way1/locked");
    m_Way2Change = UIElement::Find(root, "window/way2/locked");
    m_Way1Tweener = UIElement::Get<engine::Tween>(root, "window/way1/highlight");
    m_Way2Tweener = UIElement::Get<engine::Tween>(root, "window/way2/highlight");
    engine::Ref<WindowSelectWay> self(this);
    Bind(m_Way1Btn.get(), [self] { if (self) self->SelectWay(1); });
    Bind(m_Way2Btn.get(), [self] { if (self) self->SelectWay(2); });
    Bind(UIElement::Get<engine::Button>(root, "window/btn_close"), [self] { if (self) self->CloseBtnClick(); });
    // The highlights stay hidden until Init has a gain to show for their way.
    UIElement::Show(m_Way1Tweener, false);
    UIElement::Show(m_Way2Tweener, false);
}

int32_t WindowSelectWay::WayValue(int32_t way) {
    CharDB* db = DB::IsValid() ? DB::Char() : nullptr;
    // Every value but 1 is read as way 2, so callers must pass 1 or 2. Without a store the points
    // count as 0.
    return db ? db->GetRoadBytType(way == 1 ? ZyType::EEndWayType::EEW_Way1 : ZyType::EEndWayType::EEW_Way2) : 0;
}

void WindowSelectWay::Init() {
    ZY_HOTFIX("WindowSelectWay.Init");
    using RouteRules::kWayChoosable;
    using RouteRules::kWayShowLimit;
    const int32_t way1 = WayValue(1), way2 = WayValue(2);
    // The limit applies to the label only; the lock below compares the full value.
    ShopCommon::SetText(m_Way1Value.get(), std::to_string(std::min(way1, kWayShowLimit)));
    ShopCommon::SetText(m_Way2Value.get(), std::to_string(std::min(way2, kWayShowLimit)));
    StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
    const int32_t lead = stages ? stages->m_WayType : 0;
    // Picks the artwork set. A lead outside 1 to 4, or a missing store, falls back to set 1; lead
    // 3 loads img_HE_CG_03 and its companions.
    const int32_t k = lead >= 1 && lead <= 4 ? lead : 1;
    ShopCommon::LoadIcon(IALoader, m_Way1Img.get(), engine::Format("img_HE_CG_0{0}", k));
    ShopCommon::LoadIcon(IALoader, m_Way1Txt.get(), engine::Format("img_HE_Text_0{0}", k));
    ShopCommon::LoadIcon(IALoader, m_Way2Img.get(), engine::Format("img_NE_CG_0{0}", k));
    ShopCommon::LoadIcon(IALoader, m_Way2Txt.get(), engine::Format("img_NE_Text_0{0}", k));
    // Uses the same threshold as SelectWay, so the lock shown and the answer to a tap agree.
    UIElement::Show(m_Way1Change, way1 < kWayChoosable);
    UIElement::Show(m_Way2Change, way2 < kWayChoosable);
    UIElement::Show(m_Way1PlusValue, false);
    UIElement::Show(m_Way2PlusValue, false);
    const bool display = m_PageType == EWindowSelectWay::eWSW_ShowValue;
    // A display of gains takes no choice, so both ways are made inert and only the close button
    // and the timer end it.
    if (engine::Button* b = m_Way1Btn.get()) b->SetInteractable(!display);
    if (engine::Button* b = m_Way2Btn.get()) b->SetInteractable(!display);
    if (display) {
        if (const WayScore* s = m_Score.get()) {
            // 64 bits: two large gains cannot wrap into a small one.
            const int64_t normal = int64_t{s->m_ExtraNormalEnd} + s->m_StoryNormalEnd;
            const int64_t good = int64_t{s->m_ExtraGoodEnd} + s->m_StoryGoodEnd;
            auto gain = [](const engine::Ref<engine::UIText>& label, const engine::Ref<engine::Tween>& tween, int64_t sum) {
                UIElement::Show(label, true);
                ShopCommon::SetText(label.get(), "+" + std::to_string(sum));
                UIElement::Show(tween, true);
                if (engine::Tween* t = tween.get()) t->PlayForward();
            };
            // Normal points belong to way 1 and good points to way 2. An extra 3 and a story 2
            // show +5; when both parts are 0 the label and highlight stay hidden.
            if (s->m_ExtraNormalEnd != 0 || s->m_StoryNormalEnd != 0) gain(m_Way1PlusValue, m_Way1Tweener, normal);
            if (s->m_ExtraGoodEnd != 0 || s->m_StoryGoodEnd != 0) gain(m_Way2PlusValue, m_Way2Tweener, good);
        }
        // Started even without a score, so a display never waits for a tap.
        StartRoutine(AutoEnd());
    }
    // Cleared in both modes, after the labels have been filled.
    if (stages) stages->m_HintWayData.reset();
}

engine::Routine WindowSelectWay::AutoEnd() {
    engine::Ref<WindowSelectWay> self(this);
    co_await engine::WaitForSeconds(DELAY_TIME);
    // The window may have been closed by hand during the wait, so the Ref is tested before the
    // window is touched again.
    if (self) self->DestroyWindow();
}

void WindowSelectWay::SelectWay(int32_t way) {
    ZY_HOTFIX("WindowSelectWay.SelectWay", way);
    // Must come first, because the code below would treat any other number as way 2.
    if (way != 1 && way != 2) return;
    // The points are read afresh at the tap. Below the threshold nothing is sent and the window
    // stays open; the message names the item configured for that way, or has an empty name when
    // the parameter or the item is missing.
    if (WayValue(way) < RouteRules::kWayChoosable) {
        int32_t id = 0;
        const ParameterQueryTable* p = QueryDB::Param();
        if (!p || !p->GetIntValue(way == 1 ? EParamIndex::e104_Way1Item : EParamIndex::e103_Way2Item, id)) id = 0;
        const ItemQueryTable* items = QueryDB::Item();
        const ZyItemQueryRow* item = id != 0 && items ? items->GetDataByID(id) : nullptr;
        const ETextIndex text = way == 1 ? ETextIndex::eTI_2006_HappyTooLow : ETextIndex::eTI_2005_SweetTooLow;
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         engine::Format(Util::GetTextIndex(text), item ? item->m_Name : std::string()));
        return;
    }
    SendData::SelectWay(way);
    CloseBtnClick();
}
