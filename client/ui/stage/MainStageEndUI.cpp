#include "client/ui/stage/MainStageEndUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/common/WrapInt.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/StarAppraiseQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/StageServices.h"
#include "client/ui/stage/WindowEndStageItem.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;

namespace {
StageDB* Stage() { return DB::IsValid() ? DB::Stage() : nullptr; }
CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
void SetText(engine::UIText* t, const std::string& s) { ShopCommon::SetText(t, s); }

int32_t CompanyExp(int32_t level) {
    const LevelQueryTable* t = QueryDB::Level();
    const ZyLevelQueryRow* row = t ? t->GetDataByID(level) : nullptr;
    return row ? row->m_CompanyExp : 0;
}
// The highest level of the level table.
int32_t MaxCompanyLevel() {
    const LevelQueryTable* t = QueryDB::Level();
    int32_t most = 0;
    if (t)
        for (const ZyLevelQueryRow& row : t->GetData()) most = std::max(most, row.m_Level);
    return most;
}
ExpLadder PlayerLadder() { return {CompanyExp, MaxCompanyLevel()}; }

// The first unlock row of the normal-stage tutorial.
const SystemUnlockQueryRow* NormalGameRow() {
    const SystemUnlockQueryTable* t = QueryDB::SystemUnlcok();
    const SystemUnlockQueryTable::Rows* rows = t ? t->GetSystemUnlocksByType(ESystemLockType::eSUT_NormalGame) : nullptr;
    return rows && !rows->empty() ? rows->front() : nullptr;
}
engine::Tween* TweenAt(engine::GameObject* root, const char* path) { return UIElement::Get<engine::Tween>(root, path); }
}  // namespace

MainStageEndUI::~MainStageEndUI() {
    if (ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get()) w->Destroy();
}

// --- elements ---

void MainStageEndUI::FindChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_TitleText = UIElement::Get<engine::UIText>(root, "screen/title/txt_title");
    m_ScoreText = UIElement::Get<engine::UIText>(root, "screen/stars/score/txt_value");
    for (size_t i = 0; i < 3; ++i) m_StarMarks[i] = UIElement::Find(root, engine::Format("screen/stars/star0{0}", i + 1));
    m_Fail = UIElement::Find(root, "screen/stars/fail");
    m_Char = UIElement::Get<engine::Image>(root, "screen/page_score/char");
    m_CharLine = UIElement::Get<engine::UIText>(root, "screen/page_score/e1010/txt");
    m_MagChar = UIElement::Get<engine::Image>(root, "screen/mag/char");
    m_MagTitle = UIElement::Get<engine::UIText>(root, "screen/mag/frame/content01");
    m_MagContent = UIElement::Get<engine::UIText>(root, "screen/mag/frame/content02");
    const std::string exp = "screen/page_get/get_exp/";
    m_PlayerName = UIElement::Get<engine::UIText>(root, exp + "txt_player");
    m_PlayerLv = UIElement::Get<engine::UIText>(root, exp + "txt_num");
    m_PlayerExp = UIElement::Get<engine::UIText>(root, exp + "txt_exp");
    m_PlayerBar = UIElement::Get<engine::Slider>(root, exp + "Slider");
    m_Kizuna = UIElement::Get<engine::UIText>(root, exp + "txt_kizuna");
    for (size_t i = 0; i < kCards; ++i)
        m_Cards.push_back(std::make_unique<StageEndCardItem>(UIElement::Find(root, engine::Format("{0}card0{1}", exp, i + 1)), this));
    m_BtnAgain = UIElement::Get<engine::Button>(root, "screen/page_get/btn_again");
    m_BtnEnd = UIElement::Get<engine::Button>(root, "screen/page_get/btn_end");
    m_LoseBtns = UIElement::Find(root, "screen/page_get/lose_btns");
    m_LoseObj = UIElement::Find(root, "screen/page_get/lose_obj");
    const std::string sv = "screen/page_get/get_items/scrollview";
    m_DropScroll = UIElement::Get<engine::ScrollRect>(root, sv);
    m_HintLeft = UIElement::Find(root, sv + "/hint_left");
    m_HintRight = UIElement::Find(root, sv + "/hint_right");
    m_DropTemplate = UIElement::Find(root, sv + "/viewport/content/item1");
    m_Bg = UIElement::Get<engine::Image>(root, "screen/bg");
    m_MagTween = TweenAt(root, "screen/tweeners/tweener");
    m_ScoreTween = TweenAt(root, "screen/tweeners/tweener00_0");
    m_CharTween = TweenAt(root, "screen/tweeners/tweener01");
    m_DialogTween = TweenAt(root, "screen/tweeners/tweener02");
    m_GetTween = TweenAt(root, "screen/tweeners/tweener04");

    engine::Ref<MainStageEndUI> self(this);
    auto wire = [&](const char* path, void (MainStageEndUI::*fn)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, std::string("screen/page_get/") + path))
            b->onClick.AddListener([self, fn] { if (MainStageEndUI* s = self.get()) (s->*fn)(); });
    };
    SetEndButton(true);
    wire("btn_again", &MainStageEndUI::Again);
    wire("lose_btns/btn_strengh", &MainStageEndUI::Strengh);
    wire("lose_btns/btn_gacha", &MainStageEndUI::Gacha);
    wire("lose_btns/btn_company", &MainStageEndUI::Company);
    wire("lose_btns/btn_diamond", &MainStageEndUI::Diamond);
    if (engine::Tween* t = m_CharTween.get()) t->onForwardEnd.AddListener([self] { if (self) self->OnCharTweenEnd(); });
    if (engine::Tween* t = m_GetTween.get()) t->onForwardEnd.AddListener([self] { if (self) self->OnGetTweenEnd(); });
    if (engine::ScrollRect* s = m_DropScroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2 position) {
            if (MainStageEndUI* me = self.get())
                Util::ScrollRectHint(me->m_DropScroll.get(), position, nullptr, nullptr, me->m_HintLeft.get(), me->m_HintRight.get());
        });
    Util::SetScreenSize("screen", transform());
}

void MainStageEndUI::SetEndButton(bool toEnd) {
    engine::Button* b = m_BtnEnd.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    engine::Ref<MainStageEndUI> self(this);
    if (toEnd) {
        b->onClick.AddListener([self] { if (self) self->End(); });
        return;
    }
    // The last tutorial hint: the end button only closes the hint; its close ends.
    b->onClick.AddListener([self] {
        if (self && self->m_WindowNoviceTeaching) self->m_WindowNoviceTeaching->CloseHint();
    });
}

// --- screen ---

bool MainStageEndUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageEndUI.Init");
    FindChilds();
    SetMenuShow(false, false, false, false);
    SetData();
    if (m_Data && !m_Data->m_BackGround.empty()) ShopCommon::LoadIcon(IALoader, m_Bg.get(), m_Data->m_BackGround);
    return true;
}

void MainStageEndUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void MainStageEndUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("MainStageEndUI.Refresh", static_cast<int32_t>(code));
    switch (code) {
    case ERefresh::eER_EnterStage: OnReceiveStage(); break;
    default: break;
    }
}

void MainStageEndUI::OnBackKey() {
    ZY_HOTFIX("MainStageEndUI.OnBackKey");
    End();
}

void MainStageEndUI::OnPointerClick(engine::PointerEventData&) { OnClick(); }

int32_t MainStageEndUI::StarsOf(const ZyMainMapQueryRow& row, int32_t total) {
    if (total <= 0) return 0;  // no stars for nothing scored, even against thresholds of 0
    if (total >= row.m_ScoreStar3) return 3;
    if (total >= row.m_ScoreStar2) return 2;
    if (total >= row.m_ScoreStar1) return 1;
    return 0;
}

int32_t MainStageEndUI::PlayerGainOf(const ZyMainMapQueryRow& row, int32_t stars) {
    if (stars == 0) return 0;
    EBuffProject project = EBuffProject::eBP_None;
    switch (static_cast<int32_t>(row.m_Class)) {
    case 1: project = EBuffProject::eBP_MainStageExp; break;
    case 2: project = EBuffProject::eBP_HardStageExp; break;
    case 3: project = EBuffProject::eBP_DateStageExp; break;
    default: return 0;
    }
    int32_t multiplier = 100;
    if (DB::IsValid() && DB::Buff()) multiplier = DB::Buff()->GetRewardBuff(project, row.GetActorType(), row.m_Chapter);
    return WrapInt::Mul(multiplier, row.m_GetExp) / 100;
}

void MainStageEndUI::SetData() {
    ZY_HOTFIX("MainStageEndUI.SetData");
    Util::SetEffectViewport(false);
    StageDB* s = Stage();
    if (!s) return;
    m_Data = s->m_NowSelecetMainMapStage;
    m_ScoreData = &s->m_StageScoreData;
    m_RecordData = &s->m_StageData;
    if (!m_Data) {
        engine::Debug::LogWarning("MainStageEndUI: no current stage to show");
        return;
    }
    const ZyMainMapQueryRow& row = *m_Data;
    const int32_t total = m_ScoreData->m_TotalScore;
    if (const StageTextQueryTable* t = QueryDB::StageText())
        if (const ZyStageTextQueryRow* name = t->GetDataByID(row.m_StageNameID)) SetText(m_TitleText.get(), name->m_Content);
    SetText(m_ScoreText.get(), engine::Format(Text(ETextIndex::eTI_2132_TotalScoreNum), total));

    m_Stars = StarsOf(row, total);
    for (size_t i = 0; i < 3; ++i) UIElement::Show(m_StarMarks[i], m_Stars >= static_cast<int32_t>(i + 1));
    UIElement::Show(m_Fail, m_Stars == 0);
    const bool below3 = total < row.m_ScoreStar3;
    UIElement::Show(m_LoseBtns, below3);
    UIElement::Show(m_LoseObj, below3);
    m_PlayerGain = PlayerGainOf(row, m_Stars);

    if (const StarAppraiseQueryTable* t = QueryDB::StarAppraise()) {
        const StarAppraiseQueryTable::Rows* rows = t->GetStarAppraises(row.ID(), static_cast<EStarAppraiseType>(m_Stars));
        if (rows && !rows->empty()) {
            const StarAppraiseQueryRow* a = (*rows)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows->size())))];
            if (!a->m_CardID.empty()) ShopCommon::LoadIcon(IALoader, m_Char.get(), a->m_CardID);
            SetText(m_CharLine.get(), a->m_StringContent);
            if (!a->m_MagCardID.empty()) ShopCommon::LoadIcon(IALoader, m_MagChar.get(), a->m_MagCardID);
            SetText(m_MagTitle.get(), a->m_MagTitle);
            SetText(m_MagContent.get(), a->m_MagContent);
        }
    }

    const CharData* player = Player();
    SetText(m_PlayerName.get(), player ? player->Name() : std::string());
    SetText(m_PlayerExp.get(), engine::Format(Text(ETextIndex::eTI_211_AddExp), m_PlayerGain));
    if (row.m_GetKizuna >= 1) {
        UIElement::Show(m_Kizuna, true);
        SetText(m_Kizuna.get(), engine::Format(Text(ETextIndex::eTI_2140_AddKizuna), m_Stars == 0 ? 0 : row.m_GetKizuna));
    } else {
        UIElement::Show(m_Kizuna, false);
    }
    SetPlayerBar();
    SetDrops();

    const std::vector<int32_t>& ids = m_RecordData->m_CardIDs;
    for (size_t i = 0; i < m_Cards.size(); ++i) {
        StageEndCardItem& cell = *m_Cards[i];
        cell.m_CardData = nullptr;
        if (i < ids.size() && DB::IsValid() && DB::Card())
            if (const auto* card = DB::Card()->Cards().Find(ids[i])) cell.m_CardData = *card;
        cell.IALoader = IALoader;
        cell.SetData();
    }

    if (m_Stars == 3) {
        if (engine::Tween* t = m_MagTween.get()) t->PlayForward();
    } else if (engine::Tween* t = m_ScoreTween.get()) {
        t->PlayForward();
    }
    StartNovice();
    if (auto* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance)) p->CloseBGEffect();
}

void MainStageEndUI::SetPlayerBar() {
    const CharData* player = Player();
    const int32_t oldLv = player ? player->OldLV() : 0;
    SetText(m_PlayerLv.get(), engine::Format(Text(ETextIndex::eTI_232_LvValue), oldLv));
    float bar = 1.0f;
    if (oldLv < MaxCompanyLevel()) {
        const int32_t start = CompanyExp(oldLv);
        bar = ExpBar((player ? player->OldEXP() : 0) - start, CompanyExp(oldLv + 1) - start);
    }
    if (engine::Slider* s = m_PlayerBar.get()) s->SetValueWithoutNotify(bar);
}

void MainStageEndUI::SetDrops() {
    engine::GameObject* tpl = m_DropTemplate.get();
    const ItemDB::ItemList drops = DB::IsValid() && DB::Item() ? DB::Item()->GetComposeMultiDropItem() : ItemDB::ItemList{};
    if (tpl) {
        tpl->SetActive(true);
        for (const auto& entry : drops) {
            engine::GameObject* cell = Util::NewElement(tpl);
            if (!cell) continue;
            m_DropCells.emplace_back(cell);
            WindowEndStageItem item(cell);
            item.m_Data = entry;
            item.SetIALoader(IALoader);
            item.SetData();
        }
        tpl->SetActive(false);
    }
    const bool scrolls = drops.size() > kShownDrops;
    if (engine::ScrollRect* s = m_DropScroll.get()) {
        s->SetHorizontal(scrolls);
        s->SetHorizontalNormalizedPosition(0);
    }
    UIElement::Show(m_HintLeft, false);
    UIElement::Show(m_HintRight, scrolls);
}

void MainStageEndUI::StartNovice() {
    if (!m_Data || m_Data->m_Event != EStageEventType::eSET_None) return;
    auto* w = dynamic_cast<ZyUI::WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching));
    if (!w) return;
    m_WindowNoviceTeaching = w;
    const SystemUnlockQueryRow* first = NormalGameRow();
    if (first && w->State() && w->State()->ID() == first->ID()) {
        m_ExecuteNovice = true;
        SendData::ExecuteNoviceTeach(first->ID());
    }
}

// --- taps ---

void MainStageEndUI::OnClick() {
    ZY_HOTFIX("MainStageEndUI.OnClick");
    if (!m_FriendChcek && !GlobalPlayerSetting::instance()->IsAddFriendCheckToday()) {
        m_FriendChcek = true;
        WindowApplyFriend();
        return;
    }
    engine::Tween* mag = m_MagTween.get();
    engine::Tween* score = m_ScoreTween.get();
    if (score && mag && !score->enabled() && mag->normalizedTime() == 1.0f &&
        score->direction() == engine::Tween::Direction::Forward) {
        score->PlayForward();
        return;
    }
    engine::Tween* dialog = m_DialogTween.get();
    engine::Tween* get = m_GetTween.get();
    if (dialog && get && dialog->normalizedTime() == 1.0f && !get->enabled() &&
        get->direction() == engine::Tween::Direction::Forward)
        get->PlayForward();
}

void MainStageEndUI::WindowApplyFriend() {
    ZY_HOTFIX("MainStageEndUI.WindowApplyFriend");
    const std::shared_ptr<FriendData> partner = m_RecordData ? m_RecordData->m_FriendData : nullptr;
    FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
    if (!partner || !friends || friends->HasFriend(partner->ID) || friends->HasApply(partner->ID)) return;
    const int32_t id = partner->ID;
    Util::CheckMessageBoxWithToggle(
        ETextIndex::eTI_10201_System, engine::Format(Text(ETextIndex::eTI_2131_ApllyFriend), partner->Name),
        Text(ETextIndex::eTI_524_NotShowAgainToday), MessageBoxAction([id](const std::any&) { SendData::ApplyFriend(id); }),
        MessageBoxAction(), GlobalPlayerSetting::instance()->IsAddFriendCheckToday(),
        MessageBoxToggleAction([](bool isOn, const std::any&) { GlobalPlayerSetting::instance()->SetAddFriendCheckToday(isOn); }));
}

void MainStageEndUI::OnCharTweenEnd() {
    if (m_ExecuteNovice) CheckNoviceHint(1);
}

void MainStageEndUI::OnGetTweenEnd() {
    NextNoviceState();
    PlayPlayerAddExp();
    for (auto& cell : m_Cards) cell->PlayAddExp(StageEndCardItem::kCardGain);
}

void MainStageEndUI::PlayPlayerAddExp() {
    const CharData* player = Player();
    if (!player || m_PlayerPlayed) return;
    m_PlayerPlayed = true;
    engine::Ref<MainStageEndUI> self(this);
    const int32_t gain = WrapInt::Sub(player->EXP(), player->OldEXP());
    m_PlayerAnimation = StartRoutine(PlayAddExpAnimation(PlayerLadder(), player->OldLV(), player->OldEXP(), gain,
                                                         [self](int32_t level, float bar) {
                                                             MainStageEndUI* me = self.get();
                                                             if (!me) return;
                                                             SetText(me->m_PlayerLv.get(), engine::Format(Text(ETextIndex::eTI_232_LvValue), level));
                                                             if (engine::Slider* s = me->m_PlayerBar.get()) s->SetValueWithoutNotify(bar);
                                                         }));
}

// --- tutorial ---

void MainStageEndUI::NextNoviceState() {
    if (m_NoviceState > 0) CheckNoviceHint(m_NoviceState + 1);
}

void MainStageEndUI::CheckNoviceHint(int32_t step) {
    ZY_HOTFIX("MainStageEndUI.CheckNoviceHint", step);
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w || step < 1 || step > 4) return;
    m_NoviceState = step;
    const engine::Vector2 offset{0, 150};
    engine::Ref<MainStageEndUI> self(this);
    switch (step) {
    case 1: w->SetTextHint(Text(ETextIndex::eTI_43455_NoviceNormalStageState5), 1, 1, 1, offset); break;
    case 2:
        w->SetTextHint(Text(ETextIndex::eTI_43458_NoviceNormalStageState8), 1, 1, 1, offset);
        if (m_PlayerExp) w->SetEffectHint(m_PlayerExp->gameObject(), {0, 0}, false, ENoviceEffect::eNE_E0009);
        w->AddOnNextHint([self] { if (self) self->NextNoviceState(); });
        break;
    case 3:
        w->SetTextHint(Text(ETextIndex::eTI_43456_NoviceNormalStageState6), 1, 1, 1, offset);
        if (!m_Cards.empty() && m_Cards[0]->m_GetExp)
            w->SetEffectHint(m_Cards[0]->m_GetExp->gameObject(), {0, 0}, false, ENoviceEffect::eNE_E0009);
        w->AddOnNextHint([self] { if (self) self->NextNoviceState(); });
        break;
    case 4:
        w->SetTextHint(Text(ETextIndex::eTI_43457_NoviceNormalStageState7), 0, 0, 0, offset);
        w->SetHighLight(engine::Color32{0, 0, 0, 150});
        if (m_BtnEnd) w->SetEffectHint(m_BtnEnd->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
        SetEndButton(false);
        w->AddOnNextHint([self] {
            if (!self) return;
            self->SetEndButton(true);
            self->End();
        });
        break;
    default: break;
    }
}

// --- buttons ---

bool MainStageEndUI::LeaveStage() {
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true)) return false;
    if (!UIBtnReaction()) return false;
    if (UIManager* m = UIManager::main.get()) {
        m->SetStageUIPreDelete();
        m->ExecutePreDeleteUI();
    }
    return true;
}

void MainStageEndUI::End() {
    ZY_HOTFIX("MainStageEndUI.End");
    if (!LeaveStage()) return;
    if (UIManager* m = UIManager::main.get()) m->ReSetNowUI();
}

void MainStageEndUI::Again() {
    ZY_HOTFIX("MainStageEndUI.Again");
    const ZyMainMapQueryRow* row = m_Data;
    if (!LeaveStage()) return;
    if (UIManager* m = UIManager::main.get()) m->ReSetNowUI();
    StageWindowService::OpenWindowMap.Call(row);
}

void MainStageEndUI::Strengh() {
    ZY_HOTFIX("MainStageEndUI.Strengh");
    if (!LeaveStage()) return;
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_card, false, [](ZyUI::UI* card) {
        StageEndScreenService::CardUI_SetNovicePage.Call(card, 1);
        UIManager::SetUI(card);
    });
}

void MainStageEndUI::Gacha() {
    ZY_HOTFIX("MainStageEndUI.Gacha");
    if (!LeaveStage()) return;
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_wish, false, [](ZyUI::UI* wish) {
        StageEndScreenService::WishUI_SetShowNovice.Call(wish);
        UIManager::SetUI(wish);
    });
}

void MainStageEndUI::Company() {
    ZY_HOTFIX("MainStageEndUI.Company");
    if (!LeaveStage()) return;
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_part, false, [](ZyUI::UI* part) {
        StageEndScreenService::PartUI_SetShowNovice.Call(part);
        UIManager::SetUI(part);
    });
}

void MainStageEndUI::Diamond() {
    ZY_HOTFIX("MainStageEndUI.Diamond");
    if (!LeaveStage()) return;
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_itemmall, false, [](ZyUI::UI* mall) { UIManager::SetUI(mall); });
    SendData::CheckItemmallSoldOutRefresh();
}

void MainStageEndUI::UpdateSystemLock(int32_t id) {
    ZY_HOTFIX_S("MainStageEndUI.UpdateSystemLock", id);
    if (id < 1 || !DB::IsValid() || !DB::Char()) return;
    if (SystemLockState* s = DB::Char()->GetSystemLockData().Find(id)) {
        s->m_isLock = false;
        UIManager::OnRefresh(ERefresh::eER_Menu_All, nullptr);
    }
}
