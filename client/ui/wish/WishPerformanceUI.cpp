/*
 * Plays back the result of a draw in five phases and ends on a list of the cards and clips won.
 * OnPreLoad copies the results, Init finds the widgets, and SetData sorts the copy into cards, a
 * currency total and list cells before SetP1 starts the show. m_PerformanceState holds the phase:
 * 1 moves on by tap once its opening has run, 2 and 3 by timer, and 4 by taps, card after card,
 * until SetP5 shows the list. The timers run through Wait, which stands still while m_IsPause is
 * set, as it is while the skip question is open. Skipping does not drop new cards that were not
 * yet revealed: CheckFinish collects them and starts phase 4 over.
 */
#include "client/ui/wish/WishPerformanceUI.h"

#include <algorithm>

#include "client/assets/RequestAsset.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/wish/WindowGetCard.h"
#include "client/ui/wish/WishUI.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
const ZyItemQueryRow* ItemRow(int32_t id) {
    const ItemQueryTable* items = QueryDB::Item();
    return items ? items->GetDataByID(id) : nullptr;
}
const ZyCardQueryRow* CardRow(int32_t id) {
    const CardQueryTable* cards = QueryDB::Card();
    return cards ? cards->GetDataByID(id) : nullptr;
}
// For card and clip items m_Value1 is the id of the card row. The result is null when either row
// is missing, so callers must test it.
const ZyCardQueryRow* CardOfItem(int32_t itemID) {
    const ZyItemQueryRow* item = ItemRow(itemID);
    return item ? CardRow(item->m_Value1) : nullptr;
}
// A normalized time of 1.0 is one full pass of the state. A null animator counts as not finished,
// so callers test the pointer first.
bool Finished(engine::Animator* a) {
    return a && a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
}
// Jumps the current state of layer 0 to its end.
void JumpToEnd(engine::Animator* a) {
    if (!a || !a->hasController()) return;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // Replaying the same state at normalized time 1.0 lands on its last pose, so a clip that is
    // cut short still leaves its objects where it would have put them.
    if (info.normalizedTime < 1.0f) a->Play(info.fullPathHash, 0, 1.0f);
}
}  // namespace

WishPerformanceItem::WishPerformanceItem(engine::GameObject* cell, ILoadAdapter* loader) : m_Item(cell), m_IALoader(loader) {
    m_CardBackgroundImage = UIElement::Get<engine::Image>(cell, "bg");
    m_CardImage = UIElement::Get<engine::Image>(cell, "bg/card");
    m_Clip = UIElement::Find(cell, "clip");
    m_CardNameText = UIElement::Get<engine::UIText>(cell, "txt_name");
    m_CardLevelText = UIElement::Get<engine::UIText>(cell, "txt_lv");
    m_FrameImage = UIElement::Get<engine::Image>(cell, "frame");
    m_AttrImage = UIElement::Get<engine::Image>(cell, "attr");
    m_New = UIElement::Find(cell, "new");
}

// Fills one cell of the final list. The result is copied, so the pointer only has to be valid
// during the call; null hides the cell and clears m_HasResult.
void WishPerformanceItem::SetData(const GachaResultData* result, bool isNew) {
    m_HasResult = result != nullptr;
    if (result) m_GachaResultData = *result;
    m_IsNew = isNew;
    if (!result) {
        UIElement::Show(m_Item, false);
        return;
    }
    const ZyItemQueryRow* item = ItemRow(result->m_ItemId);
    const ZyCardQueryRow* card = item ? CardRow(item->m_Value1) : nullptr;
    if (!card) return;
    ShopCommon::LoadIcon(m_IALoader, m_CardBackgroundImage.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    // The list uses the icon name with "_1" appended, so "abc" loads "abc_1", while the reveal in
    // SetP3Data loads the plain name.
    ShopCommon::LoadIcon(m_IALoader, m_CardImage.get(), engine::Format("{0}_1", card->m_Lv1Icon));
    Shows::CardArt(m_CardImage.get(), card);
    // A clip is drawn with the art of the card it belongs to, so this marker is what tells the two
    // apart in the list.
    UIElement::Show(m_Clip, item->m_Type == EZyItemType::eIT_CardClip);
    ShopCommon::SetText(m_CardNameText.get(), card->m_Name);
    ShopCommon::SetText(m_CardLevelText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), 1));
    ShopCommon::LoadIcon(m_IALoader, m_FrameImage.get(), std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(m_IALoader, m_AttrImage.get(), Util::GetBaseAttrDataTypeIcon(card->m_MaxType));
    UIElement::Show(m_New, isNew);
    UIElement::Show(m_Item, true);
}

// Takes a private copy of the draw results, which SetData later reads, so this has to run before
// Init. The copy is made before the request is tested: without a request only the icon preloading
// is left out.
void WishPerformanceUI::OnPreLoad(IAsyncRequestLoad* request) {
    ZY_HOTFIX("WishPerformanceUI.OnPreLoad");
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    auto results = mall ? mall->GetGachaResultItems() : nullptr;
    m_GachaResultDatas = results ? *results : std::vector<GachaResultData>();
    if (!request) return;
    for (const auto& r : m_GachaResultDatas) {
        const ZyItemQueryRow* item = ItemRow(r.m_ItemId);
        // Only cards and clips have a card id in m_Value1; for other types the lookup below would
        // read an unrelated value as a card id.
        if (!item || (item->m_Type != EZyItemType::eIT_CardClip && item->m_Type != EZyItemType::eIT_Card)) continue;
        if (const ZyCardQueryRow* card = CardRow(item->m_Value1)) request->Add(card->m_Lv1Icon, LoadingType::UIIcon);
    }
}

void WishPerformanceUI::GetChilds() {
    // A second pass would add every click listener again, and one tap would then run its handler
    // twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Animator = root ? root->GetComponent<engine::Animator>() : nullptr;
    for (int i = 0; i < 5; ++i) m_Layer[i] = UIElement::Find(root, engine::Format("screen/p{0}", i + 1));
    m_Effect1 = UIElement::Find(root, "screen/p1/effect1");
    m_Effect2 = UIElement::Find(root, "screen/p1/effect2");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "screen/p1/effect2/icon");
    m_CurrencyText = UIElement::Get<engine::UIText>(root, "screen/p1/effect2/txt_currency");
    m_Skip1 = UIElement::Find(root, "screen/p1/btn_skip");
    m_Effect3 = UIElement::Find(root, "screen/p2/effect");
    const char* stars[3] = {"screen/p3/star_r", "screen/p3/star_sr", "screen/p3/star_ssr"};
    for (int i = 0; i < 3; ++i) {
        m_StarTemplate[i] = UIElement::Find(root, stars[i]);
        // The star templates stay hidden for good; SetData clones them and switches on the clones.
        UIElement::Show(m_StarTemplate[i], false);
    }
    m_Black = UIElement::Find(root, "screen/p3/black");
    for (int i = 0; i < 10; ++i) m_Anchors[i] = UIElement::Find(root, engine::Format("screen/p3/anchors/a{0}", i));
    m_CardBg = UIElement::Get<engine::Image>(root, "screen/p4/card_bg");
    m_Card = UIElement::Get<engine::Image>(root, "screen/p4/card_bg/card");
    m_BtnShare = UIElement::Find(root, "screen/p4/btn_share");
    m_CardName = UIElement::Get<engine::UIText>(root, "screen/p4/txt_card");
    m_CharName = UIElement::Get<engine::UIText>(root, "screen/p4/txt_char");
    m_New = UIElement::Find(root, "screen/p4/new");
    m_Rarity = UIElement::Get<engine::Image>(root, "screen/p4/rarity");
    m_Line = UIElement::Get<engine::UIText>(root, "screen/p4/txt_line");
    for (int i = 0; i < 4; ++i) m_Cameras[i] = UIElement::Get<engine::Animator>(root, engine::Format("screen/p4/cam{0}", i));
    m_Skip4 = UIElement::Find(root, "screen/p4/btn_skip");
    m_SharePanel = UIElement::Find(root, "screen/p4/share");
    m_ShareCardBg = UIElement::Get<engine::Image>(root, "screen/p4/share/card_bg");
    m_ShareCard = UIElement::Get<engine::Image>(root, "screen/p4/share/card_bg/card");
    m_BtnSocial = UIElement::Find(root, "screen/p4/share/btn_social");
    m_BtnSave = UIElement::Find(root, "screen/p4/share/btn_save");
    m_WishPerformanceItems.SetTemplate(UIElement::Find(root, "screen/p5/list/viewport/content/item00"));
    m_BtnOne = UIElement::Find(root, "screen/p5/btn_one");
    m_BtnTen = UIElement::Find(root, "screen/p5/btn_ten");

    // The listeners hold a Ref and test it before each call, because a click or a dialog answer
    // may arrive after this window is gone. A path without a button is passed over, so a layout
    // may leave one out.
    engine::Ref<WishPerformanceUI> self(this);
    auto bind = [&](const char* path, void (WishPerformanceUI::*fn)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, path))
            b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind("screen/p1/btn_tap", &WishPerformanceUI::NextState);
    bind("screen/p2/btn_tap", &WishPerformanceUI::NextState);
    bind("screen/p4/btn_tap", &WishPerformanceUI::NextState);
    bind("screen/p1/btn_skip", &WishPerformanceUI::SkipPerformance);
    bind("screen/p4/btn_skip", &WishPerformanceUI::SkipPerformance);
    bind("screen/p4/btn_share", &WishPerformanceUI::OpenShare);
    // The share panel is itself a button, so a tap on it outside its own two buttons closes it.
    bind("screen/p4/share", &WishPerformanceUI::CloseShare);
    bind("screen/p4/share/btn_social", &WishPerformanceUI::ShareFB);
    bind("screen/p4/share/btn_save", &WishPerformanceUI::SharePicture);
    bind("screen/p5/btn_ok", &WishPerformanceUI::Exit);
    bind("screen/p5/btn_one", &WishPerformanceUI::BuyOne);
    bind("screen/p5/btn_ten", &WishPerformanceUI::BuyTen);
    UIElement::Show(m_BtnSocial, SetupText::review == 0);
    Util::SetScreenSize("screen", transform());
}

// GetChilds must come before SetData, which writes to the widgets and clones the star templates,
// and whose last step starts phase 1.
bool WishPerformanceUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("WishPerformanceUI.Init");
    SetMenuShow(false, false, false, false);
    GetChilds();
    SetData();
    return true;
}

void WishPerformanceUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void WishPerformanceUI::Refresh(ERefresh, IRefreshData*) {}

// On the final list the back key leaves the window; in every earlier phase it asks whether to
// skip, just as the skip buttons do.
void WishPerformanceUI::OnBackKey() {
    if (m_PerformanceState == 5)
        Exit();
    else
        SkipPerformance();
}

void WishPerformanceUI::Exit() {
    ZY_HOTFIX("WishPerformanceUI.Exit");
    // When the day-change message is answered with true, the window stays open and this tap does
    // nothing more.
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true)) return;
    BackBtnClick();
}

void WishPerformanceUI::BuyOne() {
    // The day-change test comes first, so UIBtnReaction is not even asked when that one stops the
    // tap. The purchase itself is left to WishUI; if that window is not there, nothing is bought.
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true) || !UIBtnReaction()) return;
    if (auto* wish = UIManager::GetUI<WishUI>(UIName::EUI::ui_wish)) wish->BuyOne(nullptr);
}

void WishPerformanceUI::BuyTen() {
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true) || !UIBtnReaction()) return;
    if (auto* wish = UIManager::GetUI<WishUI>(UIName::EUI::ui_wish)) wish->BuyTen(nullptr);
}

bool WishPerformanceUI::IsNewCard(int32_t itemID) const {
    for (const auto& g : m_AllGachas)
        if (g.m_ItemId == itemID) return g.IsNew();
    return false;
}

// Sorts the copied results and fills every phase in advance, then starts phase 1. Cards go to both
// m_Cards and the list, clips only to the list, and currency only to the total; results of other
// types, or without an item row, appear nowhere.
void WishPerformanceUI::SetData() {
    ZY_HOTFIX("WishPerformanceUI.SetData");
    std::vector<GachaResultData> shown;
    m_Cards.clear();
    m_HasCurrency = false;
    for (const auto& r : m_GachaResultDatas) {
        const ZyItemQueryRow* item = ItemRow(r.m_ItemId);
        const EZyItemType type = item ? item->m_Type : EZyItemType{};
        if (type == EZyItemType::eIT_CardClip) {
            shown.push_back(r);
        } else if (type == EZyItemType::eIT_Card) {
            m_Cards.push_back(r);
            shown.push_back(r);
        } else if (type == EZyItemType::eIT_Currency) {
            if (!m_HasCurrency) {
                m_Currency = r;
                m_HasCurrency = true;
            } else {
                // Further currency results only add their amount. The item id stays that of the
                // first one, and the value per unit below is taken from it.
                m_Currency.m_Amount += r.m_Amount;
            }
        }
    }
    if (const ZyItemQueryRow* item = m_HasCurrency ? ItemRow(m_Currency.m_ItemId) : nullptr) {
        // The product is taken in unsigned arithmetic because signed overflow is undefined
        // behaviour in C++; a too large product wraps instead.
        const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(item->m_Value2) * static_cast<uint32_t>(m_Currency.m_Amount));
        const bool small = value < 100;
        const ECurrencyType kind = small ? ECurrencyType::eCI_CardExchange : ECurrencyType::eCI_CardExchangeMax;
        // From 100 up the value is shown in the larger currency, and integer division drops the
        // rest. With m_Value2 at 5, an amount of 10 gives 50 and shows x50 of the small kind,
        // while 50 gives 250 and shows x2 of the large one.
        const int32_t number = small ? value : value / 100;
        const CurrencyQueryTable* currencies = QueryDB::Currency();
        if (const CurrencyQueryRow* row = currencies ? currencies->GetDataByID(static_cast<int32_t>(kind)) : nullptr) {
            ShopCommon::LoadIcon(IALoader, m_CurrencyIcon.get(), row->m_CurrencyIcon);
            Shows::Item(m_CurrencyIcon.get(), Shows::CurrencyKey(row->ID()));
            ShopCommon::SetText(m_CurrencyText.get(), ShopCommon::CurrencyName(kind) + engine::Format(" x{0}", number));
        }
    }
    // There are ten anchors, so at most ten stars are made. A card whose row is missing takes
    // template 0, the same as an R card.
    for (size_t i = 0; i < m_Cards.size() && i < 10; ++i) {
        const ZyCardQueryRow* card = CardOfItem(m_Cards[i].m_ItemId);
        const EZyRareType rare = card ? card->m_RareType : EZyRareType{};
        const int k = rare == EZyRareType::eRT_SR ? 1 : rare == EZyRareType::eRT_SSR ? 2 : 0;
        engine::GameObject* tpl = m_StarTemplate[k].get();
        engine::GameObject* anchor = m_Anchors[i].get();
        if (!tpl || !anchor) continue;
        engine::GameObject* star = engine::Instantiate(tpl, anchor);
        if (star) {
            star->transform()->SetLocalScale(engine::Vector3::one());
            star->SetActive(true);
        }
    }
    // Repeated cards are merged into one entry with the summed amount: draws A, B, A of amount 1
    // give A with 2 and B with 1. IsNew is then asked of these merged entries, here and in
    // IsNewCard and CheckFinish.
    m_AllGachas.clear();
    for (const auto& c : m_Cards) {
        auto it = std::find_if(m_AllGachas.begin(), m_AllGachas.end(), [&](const GachaResultData& g) { return g.m_ItemId == c.m_ItemId; });
        if (it == m_AllGachas.end())
            m_AllGachas.push_back(c);
        else
            it->m_Amount += c.m_Amount;
    }
    m_NewIDs.clear();
    for (const auto& g : m_AllGachas)
        if (g.IsNew()) m_NewIDs.push_back(g.m_ItemId);
    for (size_t i = 0; i < shown.size(); ++i) {
        ILoadAdapter* loader = IALoader;
        WishPerformanceItem* cell = m_WishPerformanceItems.At(
            i, [loader](engine::GameObject* go) { return std::make_unique<WishPerformanceItem>(go, loader); });
        if (!cell) break;
        auto it = std::find(m_NewIDs.begin(), m_NewIDs.end(), shown[i].m_ItemId);
        const bool isNew = it != m_NewIDs.end();
        // Each new id is used up by the first cell that shows it. If A is new and was drawn twice,
        // the first A gets the mark and the second does not.
        if (isNew) m_NewIDs.erase(it);
        cell->SetData(&shown[i], isNew);
    }
    // Exactly one of the two buttons is shown. The count is of raw results, currency included, so
    // one card plus one currency entry makes 2 and still offers the single draw.
    UIElement::Show(m_BtnOne, m_GachaResultDatas.size() < 3);
    UIElement::Show(m_BtnTen, m_GachaResultDatas.size() > 2);
    SetP1();
}

// Waits in game time but adds nothing while m_IsPause is set, so a paused phase resumes with its
// remaining time intact. The test is <=, so even a wait of 0 seconds gives up at least one frame.
engine::Routine WishPerformanceUI::Wait(float seconds) {
    float total = 0;
    while (total <= seconds) {
        co_await engine::NextFrame{};
        if (!m_IsPause) total += engine::Time::deltaTime();
    }
}

void WishPerformanceUI::SetP1() {
    m_PerformanceState = 1;
    for (int i = 0; i < 5; ++i) UIElement::Show(m_Layer[i], i == 0);
    StartRoutine(OpeningRoutine());
}

engine::Routine WishPerformanceUI::OpeningRoutine() {
    UIElement::Show(m_Effect1, true);
    co_await Wait(0.8333333f);
    UIElement::Show(m_Effect2, true);
    co_await Wait(3.1833334f);
    // NextState ignores taps in phase 1 until this is set, about 4.02 seconds (0.83 + 3.18) of
    // unpaused time after the start.
    m_IsP1Completed = true;
}

// Handles the tap areas of several layers. Taps in phases 2 and 3 fall through without effect,
// because their routines move on by themselves; in phase 4 SetP4 decides between finishing the
// current reveal and starting the next.
void WishPerformanceUI::NextState() {
    ZY_HOTFIX("WishPerformanceUI.NextState", m_PerformanceState);
    if (m_PerformanceState == 4)
        SetP4();
    else if (m_PerformanceState == 1 && m_IsP1Completed)
        SetP2();
}

void WishPerformanceUI::SetP2() {
    m_PerformanceState = 2;
    UIElement::Show(m_Layer[0], false);
    UIElement::Show(m_Layer[1], true);
    StartRoutine(Phase2Routine());
}

engine::Routine WishPerformanceUI::Phase2Routine() {
    UIElement::Show(m_Effect3, true);
    co_await Wait(2.0f);
    SetP3();
}

void WishPerformanceUI::SetP3() {
    m_PerformanceState = 3;
    UIElement::Show(m_Layer[1], false);
    UIElement::Show(m_Layer[2], true);
    // The star clip and the black backdrop are used only for two or more cards.
    if (m_Cards.size() >= 2) {
        if (engine::Animator* a = m_Animator.get()) a->Play("wishperformance_star", 0, 0.0f);
        UIElement::Show(m_Black, true);
    } else {
        UIElement::Show(m_Black, false);
    }
    StartRoutine(Phase3Routine());
}

engine::Routine WishPerformanceUI::Phase3Routine() {
    // Each card adds 0.2 seconds: ten cards wait 2 seconds. With no cards at all the wait is a
    // single frame, and SetP4 then finds nothing to reveal and goes to the list.
    co_await Wait(static_cast<float>(m_Cards.size()) * 0.2f);
    SetP4();
}

// One step of the card reveal, called once by phase 3 and then on each tap. If a reveal is
// running, the tap completes it and stays on that card; otherwise the next card starts, or phase 5
// when none is left. A card that is not cut short therefore takes one tap, a hurried one two.
void WishPerformanceUI::SetP4() {
    ZY_HOTFIX("WishPerformanceUI.SetP4", m_NowCard);
    m_PerformanceState = 4;
    if (engine::Animator* a = m_Animator.get()) {
        // The star clip is left alone here, since phase 3 may hand over while it still plays; the
        // rarity clip started below takes its place on the same layer.
        if (a->hasController() && !Finished(a) && !a->GetCurrentAnimatorStateInfo(0).IsName("wishperformance_star")) JumpToEnd(a);
    }
    for (auto& cam : m_Cameras)
        if (cam && !Finished(cam.get())) JumpToEnd(cam.get());
    if (m_RevealRunning) {
        // The stopped routine can no longer show the card, clear the flag or advance the index, so
        // all three are done here in its place.
        StopRoutine(m_Reveal);
        m_RevealRunning = false;
        SetP3Data();
        ++m_NowCard;
        return;
    }
    const auto& list = RevealList();
    while (m_NowCard < static_cast<int32_t>(list.size())) {
        const ZyCardQueryRow* card = CardOfItem(list[static_cast<size_t>(m_NowCard)].m_ItemId);
        // An entry without a card row is stepped over in the loop, so it costs the player no empty
        // tap.
        if (!card) {
            ++m_NowCard;
            continue;
        }
        const bool ssr = card->m_RareType == EZyRareType::eRT_SSR;
        if (engine::Animator* a = m_Animator.get())
            a->Play(ssr ? "wishperformance_ssr" : card->m_RareType == EZyRareType::eRT_SR ? "wishperformance_sr" : "wishperformance_r", 0,
                    0.0f);
        // The rarity clips bring in the reveal layer; without a controller it comes in at once.
        if (!m_Animator || !m_Animator->hasController()) UIElement::Show(m_Layer[3], true);
        m_RevealRunning = true;
        // The two numbers are the delay before the card data appears and the length of the whole
        // reveal. An SSR card appears after 1 second and is held for 3.5 more; other cards appear
        // after 0.35 and are held for 1.15.
        m_Reveal = ssr ? StartRoutine(RevealRoutine(1.0f, 4.5f)) : StartRoutine(RevealRoutine(0.35f, 1.5f));
        return;
    }
    SetP5();
}

engine::Routine WishPerformanceUI::RevealRoutine(float delay, float total) {
    co_await Wait(delay);
    SetP3Data();
    CheckComment(NowCardData);
    co_await Wait(total - delay);
    // The index moves on, but no new reveal starts: the card stays on screen until the next tap
    // reaches SetP4.
    m_RevealRunning = false;
    ++m_NowCard;
}

// Puts the card at m_NowCard on the reveal layer. RevealRoutine calls it after its delay, and
// SetP4 when a tap cuts the reveal short, so it must run before m_NowCard is advanced. An index
// outside the list changes nothing.
void WishPerformanceUI::SetP3Data() {
    const auto& list = RevealList();
    if (m_NowCard < 0 || m_NowCard >= static_cast<int32_t>(list.size())) return;
    const GachaResultData& r = list[static_cast<size_t>(m_NowCard)];
    NowCardData = CardOfItem(r.m_ItemId);
    if (!NowCardData) return;
    const ZyCardQueryRow& card = *NowCardData;
    if (card.m_RareType == EZyRareType::eRT_SSR)
        ShopCommon::SetText(m_Line.get(), card.m_MsgStr);
    else
        ShopCommon::LoadIcon(IALoader, m_Rarity.get(), std::string(card.GetRareFrameImgName(ERareFromType::eRF_GetCard)));
    UIElement::Show(m_CardBg, true);
    ShopCommon::LoadIcon(IALoader, m_Card.get(), card.m_Lv1Icon);
    Shows::CardArt(m_Card.get(), &card);
    ShopCommon::LoadIcon(IALoader, m_CardBg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, &card));
    ShopCommon::SetText(m_CardName.get(), card.m_Name);
    ShopCommon::SetText(m_CharName.get(), WishCardArt::CharacterName(card));
    WishCardArt::Place(m_Card.get(), card);
    UIElement::Show(m_New, r.IsNew());
    // Records the card as seen, so that CheckFinish does not play it again after a skip. An id may
    // be added more than once, which does no harm because the list is only searched.
    m_PerformanceID.push_back(r.m_ItemId);
    // Must follow the image loading above, since CheckShow copies the sprites of both card images
    // to the share panel.
    CheckShow();
}

void WishPerformanceUI::SetP5() {
    m_PerformanceState = 5;
    for (int i = 0; i < 4; ++i) UIElement::Show(m_Layer[i], false);
    UIElement::Show(m_Layer[4], true);
    // Ends leftover timers, which could otherwise still change the phase or the index behind the
    // list. A stopped reveal cannot clear its own flag, hence the next line.
    StopAllRoutines();
    m_RevealRunning = false;
    if (engine::Animator* a = m_Animator.get()) a->Play("Default", 0, 0.0f);
}

void WishPerformanceUI::SkipPerformance() {
    ZY_HOTFIX("WishPerformanceUI.SkipPerformance");
    // The show is held while the question is open. Both answers must reach Resume, or Wait would
    // never count again and the timed phases would hang.
    Pause();
    engine::Ref<WishPerformanceUI> self(this);
    Util::CheckMessageBox(
        ETextIndex::eTI_0_None, ETextIndex::eTI_4156_SkipPerformance, MessageBoxAction([self](const std::any&) {
            if (!self) return;
            self->CheckFinish();
            self->Resume();
        }),
        MessageBoxAction([self](const std::any&) { if (self) self->Resume(); }));
}

// Runs when the player confirms the skip. Of the merged cards it keeps the new ones not yet
// revealed: if A, B and C are new and A was seen, B and C are still played. With none left it goes
// straight to the list.
void WishPerformanceUI::CheckFinish() {
    m_SkipCards.clear();
    for (const auto& g : m_AllGachas)
        if (g.IsNew() && std::find(m_PerformanceID.begin(), m_PerformanceID.end(), g.m_ItemId) == m_PerformanceID.end())
            m_SkipCards.push_back(g);
    if (m_SkipCards.empty()) {
        SetP5();
        return;
    }
    m_IsSkip = true;
    // The index starts again at 0 because it now counts through m_SkipCards, not through the cards
    // of the full show.
    m_NowCard = 0;
    StopAllRoutines();
    for (int i = 0; i < 3; ++i) UIElement::Show(m_Layer[i], false);
    UIElement::Show(m_Skip1, false);
    UIElement::Show(m_Skip4, false);
    SetP4();
}

// Stops the animators and particle systems of one layer, inactive children included, and remembers
// only those it stopped itself. Resume therefore does not start anything that was already off, and
// a second Pause adds no duplicates.
void WishPerformanceUI::PauseLayer(int layer) {
    engine::GameObject* go = m_Layer[layer].get();
    if (!go) return;
    std::vector<engine::Animator*> animators;
    go->GetComponentsInChildren<engine::Animator>(animators, true);
    for (engine::Animator* a : animators)
        if (a->enabled()) {
            a->SetEnabled(false);
            m_PausedAnimators.emplace_back(a);
        }
    std::vector<engine::ParticleSystem*> particles;
    go->GetComponentsInChildren<engine::ParticleSystem>(particles, true);
    for (engine::ParticleSystem* p : particles)
        if (p->isPlaying()) {
            p->Pause(false);
            m_PausedUIParticleSystems.emplace_back(p);
        }
}

void WishPerformanceUI::Pause() {
    m_IsPause = true;
    // Phases 3 and 4 are driven by clips on the root animator, which lies outside the layers and
    // so has to be stopped separately. Phases count from 1 and layers from 0, hence the minus one.
    // In phase 2 only the flag is set.
    if (m_PerformanceState == 4 || m_PerformanceState == 3) {
        if (engine::Animator* a = m_Animator.get(); a && a->enabled()) {
            a->SetEnabled(false);
            m_PausedAnimators.emplace_back(a);
        }
        PauseLayer(m_PerformanceState - 1);
    } else if (m_PerformanceState == 1) {
        PauseLayer(0);
    }
}

void WishPerformanceUI::Resume() {
    m_IsPause = false;
    for (auto& a : m_PausedAnimators)
        if (a) a->SetEnabled(true);
    for (auto& p : m_PausedUIParticleSystems)
        if (p) p->Play(false);
    m_PausedAnimators.clear();
    m_PausedUIParticleSystems.clear();
}

// Offers the store rating once: Comment() is 0 until the player answers, and GoComment stores 1
// and CancelComment 2, either of which ends the asking.
void WishPerformanceUI::CheckComment(const ZyCardQueryRow* card) {
    if (!card || SetupText::link_review_page != 1) return;
    CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (!player || player->Comment() != 0) return;
    // SSR cards qualify, and so do the ids 4066 to 4068 with both ends included, whatever their
    // rarity: an SR card with id 4067 passes, one with 4069 does not.
    if (card->m_RareType != EZyRareType::eRT_SSR && (card->m_Id < 4066 || card->m_Id > 4068)) return;
    engine::Ref<WishPerformanceUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_0_None, ETextIndex::eTI_769_HintStore,
                          MessageBoxAction([self](const std::any&) { if (self) self->GoComment(); }),
                          MessageBoxAction([self](const std::any&) { if (self) self->CancelComment(); }));
}

void WishPerformanceUI::GoComment() {
    if (CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr) player->SetComment(1);
    SendData::luaCommentChanged(1);
    QmSDKCall::API_OpenStoreComment(true);
}

void WishPerformanceUI::CancelComment() {
    if (CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr) player->SetComment(2);
    SendData::luaCommentChanged(2);
}

// Only SR and SSR cards can be shared. Their sprites are copied to the share panel as they are at
// this moment, and OpenShare calls this again to pick up later changes.
void WishPerformanceUI::CheckShow() {
    const bool high = NowCardData && (NowCardData->m_RareType == EZyRareType::eRT_SR || NowCardData->m_RareType == EZyRareType::eRT_SSR);
    if (high) {
        if (m_ShareCard && m_Card) m_ShareCard->SetSprite(m_Card->sprite());
        if (m_ShareCardBg && m_CardBg) m_ShareCardBg->SetSprite(m_CardBg->sprite());
    }
    UIElement::Show(m_BtnShare, high);
}

void WishPerformanceUI::OpenShare() {
    UIElement::Show(m_SharePanel, true);
    CheckShow();
}
void WishPerformanceUI::CloseShare() { UIElement::Show(m_SharePanel, false); }
void WishPerformanceUI::ShareFB() { StartRoutine(CaptureTexture(true)); }
void WishPerformanceUI::SharePicture() { StartRoutine(CaptureTexture(false)); }

// The name is fixed, so each new picture replaces the last one, and writing and sharing agree on
// the path.
std::string WishPerformanceUI::SharePath() { return engine::Files::Combine(engine::Application::persistentDataPath(), "share_card.png"); }

engine::Routine WishPerformanceUI::CaptureTexture(bool share) {
    // The two buttons are hidden first and the frame is allowed to finish, so that the pixels read
    // below do not show them.
    UIElement::Show(m_BtnSocial, false);
    UIElement::Show(m_BtnSave, false);
    co_await engine::WaitForEndOfFrame{};
    const int w = engine::Screen::width();
    // The picture is at most twice as high as it is wide: a 1080 x 2400 screen gives 1080 x 2160,
    // while 1080 x 1920 is kept whole.
    const int h = 2 * w < engine::Screen::height() ? 2 * w : engine::Screen::height();
    bool written = false;
    if (w > 0 && h > 0) {
        engine::Texture2D shot("share_card", w, h);
        shot.ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
        const std::vector<uint8_t> png = shot.EncodeToPNG();
        engine::Files::CreateDirectory(engine::Application::persistentDataPath());
        // Through a temporary file and a rename: a reader never sees half a picture.
        written = !png.empty() && engine::Files::WriteAllBytesAtomic(SharePath(), png.data(), png.size());
    }
    if (!written) engine::Debug::LogError("WishPerformanceUI: the share picture could not be written to " + SharePath());
    // Both endings bring back the buttons hidden above, so one of them has to run on every path,
    // after a failed write too.
    if (share)
        EndShareFB();
    else
        EndSharePicture();
}

void WishPerformanceUI::EndShareFB() {
    UIElement::Show(m_BtnSave, true);
    // Uses the same condition as GetChilds; showing the button regardless would bring it back in
    // setups where it was hidden from the start.
    UIElement::Show(m_BtnSocial, SetupText::review == 0);
    QmSDKCall::API_FBShare(1, SharePath(), "", "分享標題", Util::GetTextIndex(ETextIndex::eTI_4157_FBShare));
}

void WishPerformanceUI::EndSharePicture() {
    UIElement::Show(m_BtnSave, true);
    UIElement::Show(m_BtnSocial, SetupText::review == 0);
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, "儲存照片完成");
}
