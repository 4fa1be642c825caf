// The calendar's monthly sign-in page: the month's card, the day cells, signing and
// re-signing, the full-size card and the automatic sign-in sequence.
#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/boot/LoadingUI.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SigninQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/profile/CalendarUI.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {
constexpr const char* kSigninState = "ui_calendar_signin";

CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }

// Tells whether the day is among those the player has already signed for, by a linear search of
// the reward list.
bool Signed(const CharData& player, int32_t day) {
    const auto& s = player.RewardStatus();
    return std::find(s.begin(), s.end(), day) != s.end();
}

void Toast(const std::string& rewardName) {
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_10545_HaveSend), rewardName));
}

void Load(ILoadAdapter* loader, const std::string& name, engine::Component* image) {
    if (loader && image && !name.empty()) loader->LoadIcon(name, image, false);
}
}  // namespace

// --- day cell ---

SigninDayItem::SigninDayItem(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), IALoader(loader) {
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    m_Day = UIElement::Get<engine::UIText>(item, "txt");
    m_AfterSignin = UIElement::Find(item, "supplement");
    m_Complete = UIElement::Find(item, "complete");
    m_ItemName = UIElement::Get<engine::UIText>(item, "name");
    m_ItemNum = UIElement::Get<engine::UIText>(item, "num");
    m_Img = UIElement::Get<engine::Image>(item, "img");
    m_Vip = UIElement::Find(item, "vip");
    m_VipTxt = UIElement::Get<engine::UIText>(item, "vip/txt");
    m_Effect = UIElement::Find(item, "e0008");
    m_Animator = item ? item->GetComponent<engine::Animator>() : nullptr;
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickDay(); });
}

// Reads the name back from the label, so the toast repeats what SetData last wrote there. It is
// empty when the cell has no name label.
std::string SigninDayItem::RewardName() const { return m_ItemName ? m_ItemName->text() : std::string(); }

void SigninDayItem::SetData(const SigninQueryRow* row) {
    ZY_HOTFIX("SigninDayItem.SetData");
    m_Data = row;
    // The page passes null for cells beyond the month's last day; they are hidden and kept for a
    // longer month.
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const CharData* player = Player();
    // Without a player today is 0, so no day counts as past and neither mark is shown.
    const int32_t today = player ? player->SigninDay() : 0;
    const bool done = player && Signed(*player, row->m_SigninDays);
    ShopCommon::SetText(m_Day.get(), std::to_string(row->m_SigninDays));
    // The two marks exclude each other. With today at 10, an unsigned day 7 shows the re-sign
    // mark, a signed day 7 shows the complete mark, and day 12 shows neither. ClickDay later reads
    // the re-sign mark to choose its path, so this line also decides what a tap does.
    UIElement::Show(m_AfterSignin, row->m_SigninDays < today && !done);
    UIElement::Show(m_Complete, row->m_SigninDays <= today && done);
    ShopCommon::SetText(m_ItemName.get(), Util::GetRewardItemName(row->m_RewardType, row->m_RewardValue1));
    ShopCommon::SetText(m_ItemNum.get(), std::to_string(row->m_RewardValue2));
    UIElement::Show(m_Vip, row->m_VipExptra != 0);
    if (row->m_VipExptra != 0)
        ShopCommon::SetText(m_VipTxt.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10550_Vip), row->m_VipExptra));
    // For item rewards the first value is an item id, whose row supplies the icon.
    if (row->m_RewardType == ESigninRewardType::eSRT_Item) {
        const ItemQueryTable* items = QueryDB::Item();
        if (const ZyItemQueryRow* item = items ? items->GetDataByID(row->m_RewardValue1) : nullptr)
            Load(IALoader, item->m_Icon, m_Img.get());
    }
}

void SigninDayItem::ClickDay() {
    ZY_HOTFIX("SigninDayItem.ClickDay");
    const CharData* player = Player();
    if (!m_Data || !player) return;
    // The mark set by SetData decides the path: a visible one means a missed day that costs
    // diamonds, anything else is treated as the plain sign-in.
    const bool resign = m_AfterSignin && m_AfterSignin->activeSelf();
    if (!resign) {
        // A plain sign-in goes out for today and when it is still unsigned; taps on future or
        // finished days end here.
        if (m_Data->m_SigninDays != player->SigninDay() || Signed(*player, m_Data->m_SigninDays)) return;
        SendData::Signin(m_Data->m_SigninDays);
        Toast(RewardName());
        return;
    }
    CheckMessageArg arg;
    arg.BtnType = 1;
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10548_UseDiamondReSign), CalendarUI::ReSignPrice());
    // The player may answer after the calendar is gone. The reference to the cell's object is
    // tested before the callback touches the cell.
    engine::Ref<engine::GameObject> alive = m_Item;
    arg.OnYesDelegate = MessageBoxAction([this, alive](const std::any&) {
        if (alive) Signin();
    });
    Util::CheckMessageBox(arg);
}

// Runs after the player has agreed to the re-sign price. The price is worked out again here, since
// the number of re-signs may have changed while the box was open.
void SigninDayItem::Signin() {
    ZY_HOTFIX("SigninDayItem.Signin");
    const CharData* player = Player();
    if (!m_Data || !player) return;
    const int32_t price = CalendarUI::ReSignPrice();
    if (!player->CheckCurrency(ECurrencyType::eCI_PayGem, price)) {
        // The guide gets the missing amount: at a price of 50 with 30 diamonds held, it is 20.
        Util::PayGuide(EPayGuide::ePG_Gem, price - player->Diamond());
        return;
    }
    SendData::Signin(m_Data->m_SigninDays);
    Toast(RewardName());
}

// Plays a cell's sign-in part: the effect, a short pause, the animation for its full length, then
// the reward toast. The caller passes a reference to the cell's object, which is tested after each
// wait because the screen can close in between.
engine::Routine SigninDayItem::SetEffect(engine::Ref<engine::GameObject> alive) {
    UIElement::Show(m_Effect, true);
    co_await engine::WaitForSeconds(0.1f);
    if (!alive) co_return;
    // Minus one means not playable; a clip of length 0 still counts as found.
    float length = -1;
    if (engine::Animator* a = m_Animator.get()) {
        a->SetEnabled(true);
        for (const auto& clip : a->animationClips())
            if (clip && clip->name() == kSigninState) length = clip->length();
        // Both the clip and the state are needed: the clip gives the time to wait and the state is
        // what gets played. A clip without its state sets the length back to -1 and ends the
        // routine below.
        if (length >= 0 && a->HasState(0, engine::Animator::StringToHash(kSigninState))) a->Play(kSigninState, 0, 0);
        else length = -1;
    }
    if (length < 0) {
        // Without the state and its clip the cell cannot play its part: end here.
        engine::Debug::LogWarning("Sign-in cell has no animator state and clip \"ui_calendar_signin\"");
        co_return;
    }
    co_await engine::WaitForSeconds(length);
    if (!alive) co_return;
    Toast(RewardName());
}

// --- page ---

int32_t CalendarUI::ReSignPrice() {
    const CharData* player = Player();
    const LevelQueryTable* levels = QueryDB::Level();
    const auto* row = player && levels ? levels->GetDataByID(player->MonthAfterSignTimes() + 1) : nullptr;
    return row ? row->m_SignAgainCost : 0;
}

// Five days share a row, and the integer division drops the remainder. Days 1 to 5 give 0, day 6
// gives one row height and day 23 gives four.
float CalendarUI::SigninScrollOf(int32_t day) { return static_cast<float>((day - 1) / 5) * kSigninRowHeight; }

// Draws the month's card and then the day cells. The card is reached in steps, from the month's
// reward to its item and from the item's first value to the card; a missing link hides the card
// area but leaves the days in place.
void CalendarUI::SetSigninPage() {
    ZY_HOTFIX("CalendarUI.SetSigninPage");
    const CharData* player = Player();
    const SigninQueryTable* table = QueryDB::Signin();
    const auto month = static_cast<ESigninMonth>(player ? player->MonthType() : 0);
    const SigninQueryRow* reward = table ? table->GetSigninReward(month) : nullptr;
    const ZyCardQueryRow* card = nullptr;
    // A card is looked up when the reward's second value is 1; with another value the top area is
    // hidden.
    if (reward && reward->m_RewardValue2 == 1) {
        const ItemQueryTable* items = QueryDB::Item();
        const ZyItemQueryRow* item = items ? items->GetDataByID(reward->m_RewardValue1) : nullptr;
        const CardQueryTable* cards = QueryDB::Card();
        card = item && cards ? cards->GetDataByID(item->m_Value1) : nullptr;
    }
    UIElement::Show(m_SigninTopObj, card != nullptr);
    if (card) {
        // The same icon name serves twice: suffix _1 goes to the small picture and suffix _0 to
        // the full-size view.
        Load(IALoader, engine::Format("{0}_1", card->m_Lv1Icon), m_CardImg.get());
        Load(IALoader, std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type2)), m_CardFrame.get());
        Load(IALoader, Util::GetBaseAttrDataTypeIcon(card->m_MaxType), m_CardAttr.get());
        Load(IALoader, Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card), m_CardBG.get());
        Load(IALoader, engine::Format("{0}_0", card->m_Lv1Icon), m_CardFullImg.get());
        Load(IALoader, Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, card), m_CardFullBG.get());
        ShopCommon::SetText(m_CardName.get(), ShopCommon::CardTitle(*card));
        ShopCommon::SetText(m_SinginDay.get(), std::to_string(player ? player->MonthSigninTimes() : 0));
        // The attributes come from card data built here from the card's id, not from a card the
        // player holds, so they show for a card not yet owned.
        const CardData data(card->ID(), 1);
        const EBaseAttrDataType attrs[4] = {EBaseAttrDataType::eBAD_Attr1, EBaseAttrDataType::eBAD_Attr2,
                                            EBaseAttrDataType::eBAD_Attr3, EBaseAttrDataType::eBAD_Attr4};
        for (size_t k = 0; k < 4; ++k) {
            const int32_t* v = data.BaseAttr.Find(attrs[k]);
            ShopCommon::SetText(m_CardAttrs[k].get(), std::to_string(v ? *v : 0));
        }
    }
    const auto* days = table ? table->GetSigninList(month) : nullptr;
    const size_t count = days ? days->size() : 0;
    ILoadAdapter* loader = IALoader;
    for (size_t i = 0; i < count; ++i) {
        // Cells are made on demand and reused on later calls; the loop stops if one cannot be
        // made.
        SigninDayItem* cell =
            m_SigninItems.At(i, [loader](engine::GameObject* g) { return std::make_unique<SigninDayItem>(g, loader); });
        if (!cell) break;
        cell->SetData((*days)[i]);
    }
    // The pool does not shrink. After a month of 31 days, a month of 30 hides the last cell.
    for (size_t i = count; i < m_SigninItems.size(); ++i) m_SigninItems[i]->SetData(nullptr);
}

void CalendarUI::SetSigninScrollBtn() {
    if (engine::ScrollRect* s = m_SigninScroll.get())
        Util::ScrollRectHint(s, s->normalizedPosition(), m_SigninTop.get(), m_SigninBot.get(), nullptr, nullptr);
}

void CalendarUI::SetRecommendScrollBtn() {
    if (engine::ScrollRect* s = m_ReccommendScroll.get())
        Util::ScrollRectHint(s, s->normalizedPosition(), m_ReccommendTop.get(), m_ReccommendBot.get(), nullptr, nullptr);
}

void CalendarUI::OpenCardFull() { UIElement::Show(m_CardFull, true); }
void CalendarUI::CloseCardFull() { UIElement::Show(m_CardFull, false); }

void CalendarUI::ShowSignInHint() {
    ZY_HOTFIX("CalendarUI.ShowSignInHint");
    StartRoutine(SignInHint());
}

// Runs the automatic sign-in show: opens the tab, covers the page, scrolls to today's cell, waits
// for the loading screen to go and plays the cell's animation. m_SignInRunning and m_SignInStop
// record whether it is running and why it stopped early.
engine::Routine CalendarUI::SignInHint() {
    m_SignInRunning = true;
    m_SignInStop.clear();
    engine::Ref<engine::GameObject> alive(gameObject());
    if (engine::Toggle* t = m_Toggles[eCP_SignIn].get()) {
        t->SetIsOn(true);
        if (engine::ToggleGroup* g = m_ToggleGroup.get()) g->NotifyToggleOn(t);
    }
    // The cover cannot be clicked while the show runs. GetChilds gave it a click handler that goes
    // to the home screen, so making it clickable again in finish is what gives the player a way
    // on.
    ShopCommon::SetInteractable(m_AutoSignInCover.get(), false);
    UIElement::Show(m_AutoSignInCover, true);
    // Each exit with the screen still alive must pass through here, or the cover would stay
    // unclickable. An empty reason marks the normal end and logs nothing.
    const auto finish = [this](const char* why) {
        ShopCommon::SetInteractable(m_AutoSignInCover.get(), true);
        m_SignInStop = why;
        m_SignInRunning = false;
        if (*why) engine::Debug::LogWarning(std::string("Sign-in sequence ended early: ") + why);
    };
    CharData* player = Player();
    const int32_t today = player ? player->SigninDay() : 0;
    SigninDayItem* cell = nullptr;
    for (size_t i = 0; i < m_SigninItems.size() && !cell; ++i)
        if (m_SigninItems[i]->m_Data && m_SigninItems[i]->m_Data->m_SigninDays == today) cell = m_SigninItems[i];
    // Relies on SetSigninPage having filled the cells. No player, or a day without a cell, ends
    // the show here before the hint is marked as shown.
    if (!cell) {
        finish("no day cell");
        co_return;
    }
    if (engine::RectTransform* content = m_SigninViewport.get()) content->SetAnchoredPosition({0, SigninScrollOf(today)});
    if (player) player->SetShowSignInHint();
    // Sets the tween to its start, begins it and switches it off at once, so it holds there until
    // the loading screen has gone and it is enabled again below.
    if (engine::Tween* tween = m_TweenerSignin.get()) {
        tween->SetNormalizedTime(0);
        tween->PlayForward();
        tween->SetEnabled(false);
    }
    // Limits the wait for the loading screen, so a screen that stays up cannot hold the show for
    // ever. The loop body runs first, which gives at least one frame before the animation even
    // when nothing is loading.
    const float deadline = engine::Time::time() + kLoadingTimeout;
    do {
        co_await engine::NextFrame();
        if (!alive) co_return;
        if (LoadingUI::IsShow() && engine::Time::time() >= deadline) {
            finish("loading screen still shown");
            co_return;
        }
    } while (LoadingUI::IsShow());
    if (engine::Tween* tween = m_TweenerSignin.get()) tween->SetEnabled(true);
    // Tests the same state and clip as SetEffect. SetEffect returns without telling its caller
    // whether it played, so the test is made here to let finish record the reason.
    const bool playable = [cell] {
        engine::Animator* a = cell->m_Animator.get();
        if (!a || !a->HasState(0, engine::Animator::StringToHash(kSigninState))) return false;
        for (const auto& clip : a->animationClips())
            if (clip && clip->name() == kSigninState) return true;
        return false;
    }();
    if (!playable) {
        UIElement::Show(cell->m_Effect, true);
        finish("no animator state");
        co_return;
    }
    co_await cell->SetEffect(engine::Ref<engine::GameObject>(cell->m_Item));
    if (!alive) co_return;
    finish("");
}
