/*
 * Draws the show activity from the player's stored data and turns taps into server requests.
 * SetData is the full redraw: it picks the look for the show state, hands offers to the
 * ShowUIStage panels, which fill their ShowUIItem cells, and ends with the tutorial check. Taps on
 * search, refresh and enter only send; the stored data changes elsewhere, and Refresh then redraws
 * the part its code names. An offer travels from a panel's button through OpenStage, GoStage and
 * EnterGame, and the game screen opens later from OnEnterShow. GetChilds has to run before
 * anything is drawn.
 */
#include "client/ui/show/ShowUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/MailQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheckItem.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/show/ShowRules.h"
#include "client/ui/show/ShowScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using ZyType::EShowState;

namespace {

// Null while the store, the character store or the character data is absent, so each caller tests
// the result before use.
CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
// Server time rather than device time, because it is compared with the stored refresh time; 0
// while there is no system store.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
void Toast(ETextIndex id) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(id)); }

const EntertainmentStageQueryRow* StageRow(int32_t id) {
    const EntertainmentStageQueryTable* t = QueryDB::EntertainmentStage();
    return t ? t->GetDataByID(id) : nullptr;
}
const ZyItemQueryRow* ItemRow(int32_t id) {
    const ItemQueryTable* t = QueryDB::Item();
    return t ? t->GetDataByID(id) : nullptr;
}
// Card items take their frame from the card's rarity or show none, while other items use the
// item's own quality.
bool IsCardItem(const ZyItemQueryRow& item) {
    return item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card;
}

}  // namespace

// --- drop cell --------------------------------------------------------------------------

ShowUIItem::ShowUIItem(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    m_Icon = UIElement::Get<engine::Image>(item, "icon");
    m_AmountText = UIElement::Get<engine::UIText>(item, "txt_num");
    m_Frame = UIElement::Get<engine::Image>(item, "frame");
}

// An ID of 0 or below, or one without an item row, hides the whole cell, which is how unused cells
// of an offer disappear.
void ShowUIItem::SetData(ILoadAdapter* loader) {
    const ZyItemQueryRow* item = m_ItemID > 0 ? ItemRow(m_ItemID) : nullptr;
    UIElement::Show(m_Item.get(), item != nullptr);
    if (!item) return;
    ShopCommon::LoadIcon(loader, m_Icon.get(), item->m_Icon);
    ShopCommon::SetText(m_AmountText.get(), engine::Format("{0}", Amount));
    if (IsCardItem(*item)) {
        // For a card item m_Value1 is the key into the card table. Without a card row there is no
        // rarity to draw, so the frame is hidden.
        const CardQueryTable* cards = QueryDB::Card();
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
        UIElement::Show(m_Frame.get(), card != nullptr);
        if (card) ShopCommon::LoadIcon(loader, m_Frame.get(), Util::GetRarityFrameImg(card->m_RareType));
    } else {
        // Cells are reused between offers, so the frame must be shown again in case an earlier
        // card item hid it.
        UIElement::Show(m_Frame.get(), true);
        ShopCommon::LoadIcon(loader, m_Frame.get(), Util::GetRarityFrameImg(item->m_Quality));
    }
}

// --- offer panel ------------------------------------------------------------------------

ShowUIStage::ShowUIStage(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    m_Difficulty = UIElement::Get<engine::Image>(item, "img_difficulty");
    m_StagePicture = UIElement::Get<engine::Image>(item, "mask/img_stage");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Reputation = UIElement::Get<engine::UIText>(item, "txt_reputation");
    m_StageButton = UIElement::Get<engine::Button>(item, "btn_go");
    m_Clear = UIElement::Find(item, "clear");
    m_ExpText = UIElement::Get<engine::UIText>(item, "reward/txt_exp");
    m_CoinText = UIElement::Get<engine::UIText>(item, "reward/txt_coin");
    m_CoinIcon = UIElement::Get<engine::Image>(item, "reward/img_coin");
    m_PassText = UIElement::Get<engine::UIText>(item, "reward/txt_pass");
    m_PassIcon = UIElement::Get<engine::Image>(item, "reward/img_pass");
    m_PassFrame = UIElement::Get<engine::Image>(item, "reward/img_pass/frame");
    // Node names count from 1 while the vector counts from 0, so items/item1 becomes
    // m_DropItems[0].
    for (size_t i = 1; i <= ShowRules::kDropCells; ++i)
        m_DropItems.push_back(std::make_unique<ShowUIItem>(UIElement::Find(item, engine::Format("items/item{0}", i))));
    // The listener keeps a raw pointer to this panel, so the panel must keep its address. ShowUI
    // holds panels through unique_ptr, which lets its vector grow without moving them.
    if (engine::Button* b = m_StageButton.get()) b->onClick.AddListener([this] { OpenStage(); });
}

// A panel without an offer is hidden and left undrawn; SetData of the screen relies on this when
// there are fewer offers than panels.
void ShowUIStage::SetData(ILoadAdapter* loader) {
    UIElement::Show(m_Item.get(), m_Data != nullptr);
    if (!m_Data) return;
    const EntertainmentStageQueryRow* row = StageRow(m_Data->m_StageID);
    if (!row) return;
    const CharData* me = Player();
    // The picture depends on the stage's rank and the player's show rank together, so the same
    // stage can look different after a rank change. Without player data the rank counts as 0.
    ShopCommon::LoadIcon(loader, m_Difficulty.get(), ShowRules::DifficultyPicture(row->m_StageRank, me ? me->m_ShowRank : 0));
    ShopCommon::LoadIcon(loader, m_StagePicture.get(), row->m_Background);
    Util::StretchToFitParent(m_StagePicture.get());
    const StageTextQueryTable* texts = QueryDB::StageText();
    const ZyStageTextQueryRow* title = texts ? texts->GetDataByID(row->m_TitleID) : nullptr;
    ShopCommon::SetText(m_Name.get(), title ? title->m_Content : std::string());
    ShopCommon::SetText(m_Reputation.get(), Util::GetTextIndex(ETextIndex::eTI_5022_Recommend) + engine::Format("{0}", row->m_Reputation));
    ShopCommon::SetText(m_ExpText.get(), engine::Format("{0}", row->m_ExpReward));
    ShopCommon::SetText(m_CoinText.get(), engine::Format("{0}", row->m_ShowReward));
    if (const CurrencyQueryTable* currencies = QueryDB::Currency())
        if (const auto* coin = currencies->GetDataByID(10)) ShopCommon::LoadIcon(loader, m_CoinIcon.get(), coin->m_CurrencyIcon);
    ShopCommon::SetText(m_PassText.get(), engine::Format("{0}", row->m_PassDropNum));
    if (const ZyItemQueryRow* pass = ItemRow(row->m_PassDropID)) {
        ShopCommon::LoadIcon(loader, m_PassIcon.get(), pass->m_Icon);
        // Unlike a drop cell, the pass reward does not look up a card's rarity: a card item simply
        // has its frame hidden.
        const bool framed = !IsCardItem(*pass);
        UIElement::Show(m_PassFrame.get(), framed);
        if (framed) ShopCommon::LoadIcon(loader, m_PassFrame.get(), Util::GetRarityFrameImg(pass->m_Quality));
    }
    UIElement::Show(m_PassIcon.get(), true);
    const DropQueryTable* drops = QueryDB::Drop();
    if (const DropQueryRow* drop = drops ? drops->GetDataByID(row->m_RandomDropID) : nullptr) {
        const auto cells = ShowRules::DropCells(*drop, row->m_GoldReward);
        // The loop ends at the shorter of the two lists, so neither a short result nor extra cells
        // are indexed out of range.
        for (size_t i = 0; i < m_DropItems.size() && i < cells.size(); ++i) {
            m_DropItems[i]->m_ItemID = cells[i].first;
            m_DropItems[i]->Amount = cells[i].second;
        }
    }
    for (auto& cell : m_DropItems) cell->SetData(loader);
    UIElement::Show(m_Clear.get(), m_Data->m_IsComplete);
}

void ShowUIStage::OpenStage() {
    // The panel has no link to its owner and asks UIManager for the show screen by name; when none
    // is found the tap does nothing.
    if (ShowUI* show = UIManager::GetUI<ShowUI>(UIName::EUI::ui_show)) show->OpenStage(m_Data);
}

// --- the screen -------------------------------------------------------------------------

bool ShowUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ShowUI.Init");
    SetMenuShow(false, true, true, false);
    // Comes before SetData, which draws through the references and panels collected here.
    GetChilds();
    SetData();
    return true;
}

void ShowUI::SetMenuState() {
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void ShowUI::OnDestroy() {
    // The hint is a window of its own, outside this object, so it has to be destroyed explicitly
    // when the screen goes. The reference is cleared before the base class cleans up.
    if (WindowUI* w = m_WindowNoviceTeaching.get()) engine::Destroy(w->gameObject());
    m_WindowNoviceTeaching = nullptr;
    MainMenu::OnDestroy();
}

void ShowUI::GetChilds() {
    // Runs once per screen. A second pass would bind every button twice, so one tap would send two
    // requests, and would append three more panels.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_ShopBtn = UIElement::Get<engine::Button>(root, "screen/btn_shop");
    m_RefreshBtn = UIElement::Get<engine::Button>(root, "screen/btn_refresh");
    m_RefreshText = UIElement::Get<engine::UIText>(root, "screen/btn_refresh/text");
    m_SearchBtn = UIElement::Get<engine::Button>(root, "screen/btn_search");
    m_TouchHint = UIElement::Find(root, "screen/btn_search/hint");
    m_CDGroup = UIElement::Find(root, "screen/cooldown");
    m_CDTimeText = UIElement::Get<engine::UIText>(root, "screen/cooldown/txt_time");
    m_StageGroup = UIElement::Find(root, "screen/stages");
    m_ReputationBtn = UIElement::Get<engine::Button>(root, "screen/btn_reputation");
    m_ReputationText = UIElement::Get<engine::UIText>(root, "screen/btn_reputation/txt_value");
    m_ExpSlider = UIElement::Get<engine::Slider>(root, "screen/rank/slider");
    m_ExpText = UIElement::Get<engine::UIText>(root, "screen/rank/txt_exp");
    m_RankName = UIElement::Get<engine::UIText>(root, "screen/rank/txt_name");
    m_RankImage = UIElement::Get<engine::Image>(root, "screen/rank/img_rank");
    // The rank picture and its button are two components of the same node.
    m_RankBtn = UIElement::Get<engine::Button>(root, "screen/rank/img_rank");
    m_RankNum = UIElement::Get<engine::UIText>(root, "screen/rank/txt_rank");
    m_CoinText = UIElement::Get<engine::UIText>(root, "screen/txt_coin");
    engine::Ref<ShowUI> self(this);
    auto bind = [&](engine::Button* b, void (ShowUI::*f)()) {
        // The listener tests the reference before calling the member, so it does not call into a
        // screen whose reference has become empty.
        if (b) b->onClick.AddListener([self, f] { if (self) (self.get()->*f)(); });
    };
    bind(m_ShopBtn.get(), &ShowUI::StorePage);
    bind(m_RefreshBtn.get(), &ShowUI::RefreshBtn);
    bind(m_SearchBtn.get(), &ShowUI::TouchStart);
    bind(m_ReputationBtn.get(), &ShowUI::OpenTeamPage);
    bind(m_RankBtn.get(), &ShowUI::OnCharImgClick);
    UIElement::Show(m_TouchHint.get(), false);
    for (int i = 1; i <= 3; ++i)
        m_ShowUIStages.push_back(std::make_unique<ShowUIStage>(UIElement::Find(root, engine::Format("screen/stages/stage{0}", i))));
    Util::SetScreenSize("screen", transform());
}

// Each code redraws as little as it can: a cool-down tick touches only its own text and groups,
// while a state change or a return to the screen goes through the whole SetData.
void ShowUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("ShowUI.Refresh", static_cast<int32_t>(code));
    switch (code) {
        case ERefresh::eER_BackRefresh:
            SetData();
            Util::PlayLoginBgm(false);
            MessageCenter::Notify(EMessageType::eMT_CrossDay, true);
            break;
        // A new team changes only the reputation value here, so the offers and the rank stay as
        // drawn.
        case ERefresh::eER_TeamRefresh: SetReputation(); break;
        case ERefresh::eER_EnterShow: OnEnterShow(); break;
        case ERefresh::eER_CheckShowState: SetData(); break;
        case ERefresh::eER_UpdateShowCD: UpdateCDTime(); break;
        case ERefresh::eER_UpdateShowRefreshCD: UpdateRefreshCDTime(); break;
        default: break;
    }
}

// The look that invites a search, with the hint on. The waiting state, an expired cool-down and
// the first tutorial step share it.
void ShowUI::ShowSearchComponents() {
    UIElement::Show(m_SearchBtn.get(), true);
    UIElement::Show(m_TouchHint.get(), true);
    UIElement::Show(m_StageGroup.get(), false);
    UIElement::Show(m_CDGroup.get(), false);
}

void ShowUI::SetData() {
    ZY_HOTFIX("ShowUI.SetData");
    CharData* me = Player();
    if (!me) return;
    switch (me->m_ShowState) {
        case EShowState::ESS_CDTime:
            // The search button stays visible during the cool-down so that a tap can answer with
            // the cool-down message. UpdateCDTime then has the last word: with a remaining time of
            // 0 it switches to the search look although the state is still the cool-down.
            UIElement::Show(m_SearchBtn.get(), true);
            UIElement::Show(m_StageGroup.get(), false);
            UIElement::Show(m_TouchHint.get(), false);
            UIElement::Show(m_CDGroup.get(), true);
            UpdateCDTime();
            break;
        case EShowState::ESS_ShowStage:
            UIElement::Show(m_SearchBtn.get(), false);
            UIElement::Show(m_StageGroup.get(), true);
            for (size_t i = 0; i < m_ShowUIStages.size(); ++i) {
                // Panels beyond the list get null and hide themselves: with two offers, panels 0
                // and 1 are drawn and panel 2 disappears.
                m_ShowUIStages[i]->m_Data = i < me->m_ShowDatas.size() ? me->m_ShowDatas[i] : nullptr;
                m_ShowUIStages[i]->SetData(IALoader);
            }
            break;
        case EShowState::ESS_WaitToSearch: ShowSearchComponents(); break;
        default: break;
    }
    UpdateRefreshCDTime();
    SetReputation();
    const ShowRules::ShowExp exp = ShowRules::GetShowExp(QueryDB::Level(), me->m_ShowRank, me->m_ShowRankExp);
    // Set without notifying, so drawing the bar does not fire the slider's change listeners.
    if (engine::Slider* s = m_ExpSlider.get()) s->SetValueWithoutNotify(exp.m_Progress);
    if (exp.m_Found)
        ShopCommon::SetText(m_ExpText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_212_Exp),
                                                            static_cast<float>(exp.m_Within), static_cast<float>(exp.m_Span)));
    ShopCommon::SetText(m_RankNum.get(), engine::Format("{0}", me->m_ShowRank));
    ShopCommon::LoadIcon(IALoader, m_RankImage.get(), ShowRules::RankPicture(me->m_ShowRank));
    // The name's text ID is worked out from the rank and two parameters, so the parameters and the
    // text table have to agree.
    const int32_t nameID = ShowRules::RankNameTextID(me->m_ShowRank, ShowRules::Param(EParamIndex::e121_ShowRankMax),
                                                     ShowRules::Param(EParamIndex::e120_ShowRankName));
    ShopCommon::SetText(m_RankName.get(), Util::GetTextIndex(static_cast<ETextIndex>(nameID)));
    ShopCommon::SetText(m_CoinText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_5021_GetShowCoin), me->m_ShowTodayCoin,
                                                         ShowRules::Param(EParamIndex::e124_EntertainDialyLimitCoin)));
    // Last on purpose: if the hint starts at once it changes which groups are visible, and the
    // state drawing above would undo that.
    CheckNoviceTeaching();
}

// Reads the value from the character store at each call, the same source GoStage checks against,
// so the number shown and the number tested agree.
void ShowUI::SetReputation() {
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    ShopCommon::SetText(m_ReputationText.get(), engine::Format("{0}", chars ? chars->GetReputation() : 0));
}

void ShowUI::UpdateCDTime() {
    const CharData* me = Player();
    if (!me) return;
    // Below 1 means the cool-down is over: 0 brings the search look, 1 still shows the timer. The
    // timer branch does not touch the search button, which SetData has already shown.
    if (me->m_ShowCDTime < 1) {
        ShowSearchComponents();
    } else {
        UIElement::Show(m_StageGroup.get(), false);
        UIElement::Show(m_TouchHint.get(), false);
        UIElement::Show(m_CDGroup.get(), true);
    }
    ShopCommon::SetText(m_CDTimeText.get(), ShowRules::FormatTime(me->m_ShowCDTime));
}

void ShowUI::UpdateRefreshCDTime() {
    const CharData* me = Player();
    if (!me) return;
    // The remaining time is kept in 64 bits and narrowed only when it is at least 1. With 1 left
    // the button shows a time, with 0 it shows the refresh label.
    const int64_t left = ShowRules::RefreshLeft(me->m_ShowRefreshTime, Now());
    ShopCommon::SetText(m_RefreshText.get(), left < 1 ? Util::GetTextIndex(ETextIndex::eTI_5010_Refresh)
                                                      : ShowRules::FormatTime(static_cast<int32_t>(left)));
}

void ShowUI::TouchStart() {
    ZY_HOTFIX("ShowUI.TouchStart");
    const CharData* me = Player();
    if (!me) return;
    // A refused tap shows the cool-down message and returns before anything is sent or redrawn.
    if (ShowRules::TapSearch(me->m_ShowCDTime) == ShowRules::ESearch::Refuse) {
        Toast(ETextIndex::eTI_5009_CoolDown);
        return;
    }
    SendData::SearchShows();
    // The search look until the answer brings the new state.
    UIElement::Show(m_SearchBtn.get(), true);
    UIElement::Show(m_StageGroup.get(), false);
    // Unlike ShowSearchComponents, the hint is off here, because the search has already been asked
    // for.
    UIElement::Show(m_TouchHint.get(), false);
    UIElement::Show(m_CDGroup.get(), false);
}

void ShowUI::RefreshBtn() {
    ZY_HOTFIX("ShowUI.RefreshBtn");
    const CharData* me = Player();
    // The rule needs both the show state and the refresh time. A tap it rejects is dropped without
    // a message, as the button's own text already shows the time left.
    if (me && ShowRules::CanRefresh(me->m_ShowState, me->m_ShowRefreshTime, Now())) SendData::ShowRefresh();
}

void ShowUI::StorePage() {
    ZY_HOTFIX("ShowUI.StorePage");
    UIManager::LoadUI(UIName::EUI::ui_show_shop, true);
    SendData::CheckStoreRefresh(EShopGoodsClass::eSGC_Show);
}

void ShowUI::OpenTeamPage() {
    ZY_HOTFIX("ShowUI.OpenTeamPage");
    UIManager::LoadUI(UIName::EUI::ui_show_team, true);
}

// Without player data the rank counts as 0. The cap matters to the daily reward lookup, whereas
// the rank label in SetData shows the stored rank uncapped.
int32_t ShowUI::GetShowRank() const {
    const CharData* me = Player();
    return ShowRules::CappedRank(me ? me->m_ShowRank : 0, ShowRules::Param(EParamIndex::e121_ShowRankMax));
}

void ShowUI::OnCharImgClick() {
    ZY_HOTFIX("ShowUI.OnCharImgClick");
    // Keeps a second tap from stacking another reward window on the first.
    if (UIManager::IsExistWindowUI(UIName::EUI::window_check_item)) return;
    const int32_t rank = GetShowRank();
    // The rank is captured by value, so the window shows the reward for the rank held at the tap
    // even if the load finishes later.
    UIManager::LoadWindowUI<WindowCheckItem>(UIName::EUI::window_check_item, [rank](WindowCheckItem* w) {
        w->InitWindow(ETextIndex::eTI_5103_Show, ETextIndex::eTI_5104_ShowDailyReward,
                      static_cast<int32_t>(WindowCheckItem::EBtnType::eBT_Yes));
        const LevelQueryTable* levels = QueryDB::Level();
        const ZyLevelQueryRow* level = levels ? levels->GetDataByID(rank) : nullptr;
        // The reward is found in steps, from the rank's level row to its mail row to the mail's
        // items. A gap in the chain leaves the window open with its title but no item rows.
        if (!level) return;
        const MailQueryTable* mails = QueryDB::Mail();
        const MailQueryRow* mail = mails ? mails->GetDataByID(level->m_EntertainmentDailyReward) : nullptr;
        if (!mail) return;
        std::vector<std::pair<const ZyItemQueryRow*, int32_t>> items;
        const std::pair<int32_t, int32_t> slots[] = {{mail->m_Item1ID, mail->m_Item1Num}, {mail->m_Item2ID, mail->m_Item2Num},
                                                     {mail->m_Item3ID, mail->m_Item3Num}, {mail->m_Item4ID, mail->m_Item4Num}};
        // ID 0 marks an empty slot and is skipped, so slots with IDs 5, 0, 7, 0 give two rows, in
        // slot order.
        for (const auto& [id, num] : slots)
            if (id != 0) items.emplace_back(ItemRow(id), num);
        w->InitItemRows(items);
    });
}

// Reached from a panel's button and from the end of the tutorial. Any answer but Enter from the
// coin rule asks for confirmation first, and Yes continues on the same path through GoStage.
void ShowUI::OpenStage(const std::shared_ptr<ShowData>& data) {
    ZY_HOTFIX("ShowUI.OpenStage");
    if (!UIBtnReaction()) return;
    const CharData* me = Player();
    if (!me) return;
    if (ShowRules::TapEnter(me->m_ShowTodayCoin, ShowRules::Param(EParamIndex::e124_EntertainDialyLimitCoin)) ==
        ShowRules::EEnter::Enter) {
        GoStage(data);
        return;
    }
    CheckMessageArg arg;
    arg.BtnType = 1;
    arg.Content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_5102_Limit), gameObject()->name());
    engine::Ref<ShowUI> self(this);
    // The callback holds its own shared pointer to the offer, so the offer outlives a redraw that
    // replaces the panel's data while the box is open.
    arg.OnYesDelegate = MessageBoxAction(this, [self, data](const std::any&) {
        if (self) self->GoStage(data);
    });
    Util::CheckMessageBox(arg);
}

// The reputation check sits here rather than in OpenStage, so it also applies after the coin limit
// box, with the reputation held at that moment. A missing store counts as 0 reputation and a
// missing stage row as a requirement of 0.
void ShowUI::GoStage(const std::shared_ptr<ShowData>& data) {
    ZY_HOTFIX("ShowUI.GoStage");
    if (!data) return;
    const EntertainmentStageQueryRow* row = StageRow(data->m_StageID);
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    const int32_t reputation = chars ? chars->GetReputation() : 0;
    if (ShowRules::GoStage(reputation, row ? row->m_Reputation : 0) == ShowRules::EGo::Refuse) {
        Toast(ETextIndex::eTI_5101_FamousNotEnough);
        return;
    }
    EnterGame(data->m_StageID);
}

// Only sends the request. The game screen opens when eER_EnterShow reaches Refresh, which calls
// OnEnterShow.
void ShowUI::EnterGame(int32_t stageID) { SendData::EnterShowGame(stageID); }

void ShowUI::OnEnterShow() {
    ZY_HOTFIX("ShowUI.OnEnterShow");
    // Loaded through the base type and not yet made the current screen: SetUI below does that once
    // the stage has been accepted.
    UIManager::LoadUI<ZyUI::UI>(UIName::EUI::ui_show_game, false, [](ZyUI::UI* game) {
        const CharData* me = Player();
        // Read inside the callback, so the offer is the one current when the load finishes, not
        // when it began.
        std::shared_ptr<ShowData> show = me ? me->CurrentShowData : nullptr;
        const EntertainmentStageQueryRow* row = show ? StageRow(show->m_StageID) : nullptr;
        if (!ShowScreenService::ShowGame_SetStage.Call(false, game, show, row)) {
            engine::Debug::LogWarning("show: the show game cannot take its stage; it does not open");
            // The loaded screen was never handed to SetUI, so it is destroyed here and the player
            // stays on the show screen.
            engine::Destroy(game->gameObject());
            return;
        }
        UIManager::SetUI(game);
    });
}
