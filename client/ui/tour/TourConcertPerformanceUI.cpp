/*
 * Plays a tour stage as a sequence of scored rounds: four attribute rounds, then the protect
 * round. CaculateScore works out the result up front, and the rounds only reveal it. SetData
 * starts a round with the tag tween, whose end calls PlayPlusScore; that starts the PlayRandom
 * routine, and the end of the disappear tween calls PlayNext, which advances m_State and calls
 * SetData again. After the protect round, or when the player confirms a skip, FinishConcertTour
 * sends the result once. The end screen opens only when the matching refresh code arrives.
 */
#include "client/ui/tour/TourConcertPerformanceUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/tour/TourScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

TourConcertDB* Tours() { return DB::IsValid() ? DB::TourConcert() : nullptr; }

// Rewinds before playing, so a tween that already ran in an earlier round starts from its
// beginning again. A missing tween is ignored.
void Restart(engine::Tween* t) {
    if (!t) return;
    t->SetDirection(engine::Tween::Direction::Forward);
    t->ResetToBeginning();
    t->PlayForward();
}

}  // namespace

bool TourConcertPerformanceUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("TourConcertPerformanceUI.Init");
    SetMenuShow(false, false, false, false);
    GetChilds();
    // CaculateScore must come before InitData, which reads the m_EnemyData found there. The state
    // must be set before SetData, which picks the tag from it and starts the first round.
    CaculateScore();
    InitData();
    m_State = ETourConcertPerformanceState::eTPS_Attr1;
    SetData();
    return true;
}

void TourConcertPerformanceUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

// The back key asks the same skip question as the button instead of closing the screen in the
// middle of the rounds.
void TourConcertPerformanceUI::OnBackKey() { SkipPerformance(); }

void TourConcertPerformanceUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("TourConcertPerformanceUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_FinishTourConcertStage:
            // Tour requests and lookups count stages from zero while the table row counts from
            // one, so a row with m_Stage 3 is passed on as 2.
            if (m_SceneData) TourScreens::OpenEnd(m_ConcertKey, m_SceneData->m_Stage - 1);
            break;
        case ERefresh::eER_TourConcertErrorInterrupt:
            // On an interrupt the tour screens are marked, then deleted, and only then is the
            // current screen set again.
            if (UIManager* m = UIManager::main.get()) {
                m->SetTourConcertUIPreDelete();
                m->ExecutePreDeleteUI();
                m->ReSetNowUI();
            }
            break;
        case ERefresh::eER_TourConcertReset: MainMenu::HomeBtnClick(); break;
        default: break;
    }
}

void TourConcertPerformanceUI::GetChilds() {
    // A second pass would add another skip listener and build the card cells anew, losing what
    // they hold.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    for (size_t i = 0; i < 3; ++i) {
        // Child names count from one, so index 0 binds to card01 and index 2 to card03, on both
        // sides.
        m_PlayerCards[i] = std::make_unique<TourConcertPerformanceCard>(
            UIElement::Find(root, engine::Format("screen/player/cards/card0{0}", i + 1)));
        m_EnemyCards[i] = std::make_unique<TourConcertPerformanceCard>(
            UIElement::Find(root, engine::Format("screen/rival/cards/card0{0}", i + 1)));
    }
    m_PlayerAvatar = UIElement::Get<engine::Image>(root, "screen/player/avatar");
    m_PlayerFrame = UIElement::Get<engine::Image>(root, "screen/player/frame");
    m_PlayerName = UIElement::Get<engine::UIText>(root, "screen/player/name");
    m_PlayerTotal = UIElement::Get<engine::UIText>(root, "screen/player/total");
    m_PlayerRound = UIElement::Get<engine::UIText>(root, "screen/player/round");
    m_PlayerBar = UIElement::Get<engine::Image>(root, "screen/bars/player");
    m_EnemyAvatar = UIElement::Get<engine::Image>(root, "screen/rival/avatar");
    m_EnemyFrame = UIElement::Get<engine::Image>(root, "screen/rival/frame");
    m_EnemyName = UIElement::Get<engine::UIText>(root, "screen/rival/name");
    m_EnemyTotal = UIElement::Get<engine::UIText>(root, "screen/rival/total");
    m_EnemyRound = UIElement::Get<engine::UIText>(root, "screen/rival/round");
    m_EnemyBar = UIElement::Get<engine::Image>(root, "screen/bars/rival");
    m_TagTxt = UIElement::Get<engine::UIText>(root, "screen/tag/txt");
    for (size_t i = 0; i < m_TagImgs.size(); ++i) m_TagImgs[i] = UIElement::Find(root, engine::Format("screen/tag/tag{0}", i + 1));
    m_TagTween = UIElement::Get<engine::Tween>(root, "screen/tag");
    m_PlayerScoreTween = UIElement::Get<engine::Tween>(root, "screen/player/round");
    m_EnemyScoreTween = UIElement::Get<engine::Tween>(root, "screen/rival/round");
    m_DisappearTween = UIElement::Get<engine::Tween>(root, "screen/player/round_out");
    engine::Ref<TourConcertPerformanceUI> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/skip_btn"))
        b->onClick.AddListener([self] { if (self) self->SkipPerformance(); });
    m_PauseSet.Collect(root, true);
}

// Gives the stage row's value for attribute k, from 1 to 4. Any other k, or a missing row, gives
// 0; SetHpData hands the result to ApplyDamage as the round's weight.
float TourConcertPerformanceUI::GetAttrWeight(int32_t k) const {
    if (!m_SceneData) return 0.0f;
    switch (k) {
        case 1: return static_cast<float>(m_SceneData->m_Attr1Value);
        case 2: return static_cast<float>(m_SceneData->m_Attr2Value);
        case 3: return static_cast<float>(m_SceneData->m_Attr3Value);
        case 4: return static_cast<float>(m_SceneData->m_Attr4Value);
        default: return 0.0f;
    }
}

void TourConcertPerformanceUI::CaculateScore() {
    ZY_HOTFIX("TourConcertPerformanceUI.CaculateScore");
    const MainMapQueryTable* map = QueryDB::MainMap();
    // Kept as a member because the damage weights, the finish request and the end screen all read
    // it later. If the row is missing, the method stops below and no score is computed.
    m_SceneData = map ? map->GetDataByID(m_StageID) : nullptr;
    TourConcertDB* tours = Tours();
    if (!tours || !m_SceneData) return;
    m_EnemyData = tours->GetTourConcertEnemyData(m_ConcertKey, m_SceneData->m_Stage - 1);
    const DispatchQueryTable* dispatch = QueryDB::Dispatch();
    const DispatchQueryRow* guardRow = dispatch ? dispatch->GetProtectCard(m_SceneData->m_Chapter) : nullptr;
    BaseAttrMap base;
    // Without a character store the base attributes stay at their defaults and the score is still
    // computed.
    if (CharDB* chars = DB::Char()) base = chars->DisplayData().m_BaseAttr;
    m_Score = TourBattle::CaculateScore(*tours, m_ConcertKey, m_SceneData, m_TeamID, base, guardRow);
    // This one value scales both bars, so the two sides can be compared by length throughout the
    // rounds.
    m_WinnerScore = m_Score.m_WinnerScore;
}

void TourConcertPerformanceUI::InitData() {
    ZY_HOTFIX("TourConcertPerformanceUI.InitData");
    if (m_EnemyData) {
        const FriendData& who = m_EnemyData->m_EnemyData;
        ShopCommon::LoadIcon(IALoader, m_EnemyAvatar.get(), TeamSetting::AvatarPicture(who.Icon, who.IsIconEvolve));
        ShopCommon::LoadIcon(IALoader, m_EnemyFrame.get(), TeamSetting::AvatarFrame(who.AvatarFrame));
        ShopCommon::SetText(m_EnemyName.get(), who.Name);
        Shows::Person(m_EnemyAvatar.get(), Shows::Player(who.Name));
        Shows::Name(m_EnemyName.get(), Shows::Player(who.Name));
        // The rival may have fewer than three cards, or no list at all. Slots past the count get a
        // null card and still run SetData, so each cell is told that it is empty.
        const size_t count = m_EnemyData->m_CardDatas ? m_EnemyData->m_CardDatas->size() : 0;
        for (size_t i = 0; i < 3; ++i) {
            TourConcertPerformanceCard* cell = m_EnemyCards[i].get();
            if (!cell) continue;
            cell->IALoader = IALoader;
            cell->m_Type = 1;
            cell->m_CardData = i < count ? (*m_EnemyData->m_CardDatas)[i].get() : nullptr;
            cell->SetData();
        }
    }
    if (const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr) {
        ShopCommon::LoadIcon(IALoader, m_PlayerAvatar.get(), TeamSetting::AvatarPicture(me->Icon(), me->IsIconEvolve));
        ShopCommon::LoadIcon(IALoader, m_PlayerFrame.get(), TeamSetting::AvatarFrame(me->AvatarFrame()));
        ShopCommon::SetText(m_PlayerName.get(), me->Name());
        Shows::Person(m_PlayerAvatar.get(), Shows::Self());
        Shows::Name(m_PlayerName.get(), Shows::Self());
    }
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    for (size_t i = 0; i < 3; ++i) {
        TourConcertPerformanceCard* cell = m_PlayerCards[i].get();
        if (!cell) continue;
        // A team id of 0, or a slot past the end of the team list, means no card. The cell then
        // gets null, as on the rival's side.
        const int32_t id = i < m_TeamID.size() ? m_TeamID[i] : 0;
        cell->IALoader = IALoader;
        cell->m_Type = 0;
        cell->m_CardData = id > 0 && cards ? cards->GetCardByID(id) : nullptr;
        cell->SetData();
    }
    // Bars, totals and gains start from zero because the rounds add to them one by one.
    if (engine::Image* b = m_PlayerBar.get()) b->SetFillAmount(0);
    if (engine::Image* b = m_EnemyBar.get()) b->SetFillAmount(0);
    ShopCommon::SetText(m_PlayerTotal.get(), "0");
    ShopCommon::SetText(m_EnemyTotal.get(), "0");
    ShopCommon::SetText(m_PlayerRound.get(), "+0");
    ShopCommon::SetText(m_EnemyRound.get(), "+0");
    // Tag images follow the attribute numbering, which starts at one: index 0 gets the icon of
    // type 1, index 3 that of type 4.
    for (size_t i = 0; i < m_TagImgs.size(); ++i)
        if (engine::GameObject* tag = m_TagImgs[i].get())
            ShopCommon::LoadIcon(IALoader, tag->GetComponent<engine::Image>(),
                                 Util::GetBaseAttrDataTypeIcon(static_cast<EBaseAttrDataType>(i + 1)));
    // Switched off here because SetData and PlayPlusScore start them when their round comes.
    for (auto* t : {m_TagTween.get(), m_PlayerScoreTween.get(), m_EnemyScoreTween.get()})
        if (t) t->SetEnabled(false);
}

void TourConcertPerformanceUI::SetData() {
    ZY_HOTFIX("TourConcertPerformanceUI.SetData");
    const int32_t s = static_cast<int32_t>(m_State);
    if (m_State == ETourConcertPerformanceState::eTP_Protect) {
        ShopCommon::SetText(m_TagTxt.get(), Util::GetTextIndex(ETextIndex::eTI_8651_Protect));
    } else {
        // Shows only the tag whose number equals the state: in state 2 that is index 1, and the
        // other tags are hidden.
        for (size_t i = 0; i < m_TagImgs.size(); ++i) UIElement::Show(m_TagImgs[i].get(), static_cast<int32_t>(i) + 1 == s);
        const AllAttrQueryTable* attrs = QueryDB::AllAttr();
        ShopCommon::SetText(m_TagTxt.get(), attrs ? attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_BaseAttrDataType, s) : std::string());
    }
    engine::Ref<TourConcertPerformanceUI> self(this);
    if (engine::Tween* tag = m_TagTween.get()) {
        // The connection is kept so that PlayPlusScore can drop it. Otherwise each round would add
        // one more listener to the same tween, and later rounds would start several times over.
        m_TagEnd = tag->onForwardEnd.Add([self] { if (self) self->PlayPlusScore(); });
        Restart(tag);
    } else {
        // Without a tag tween there is no end event to wait for, so the scores start at once.
        PlayPlusScore();
    }
}

void TourConcertPerformanceUI::PlayPlusScore() {
    ZY_HOTFIX("TourConcertPerformanceUI.PlayPlusScore");
    m_TagEnd.Disconnect();
    Restart(m_EnemyScoreTween.get());
    Restart(m_PlayerScoreTween.get());
    if (engine::Tween* out = m_DisappearTween.get()) {
        engine::Ref<TourConcertPerformanceUI> self(this);
        // The end of this tween is what moves the show to the next round. PlayNext disconnects it
        // again, so one round causes one step.
        m_DisappearEnd = out->onForwardEnd.Add([self] { if (self) self->PlayNext(); });
    }
    // A routine left from the round before would write to the same labels and bars, so it is
    // stopped before the new one starts.
    if (m_PlusScore) StopRoutine(m_PlusScore);
    m_PlusScore = StartRoutine(PlayRandom());
}

// Gain of one round: states 1 to 4 map to m_Round[0] to m_Round[3], and any other state gives the
// protect score.
int32_t TourConcertPerformanceUI::RoundScore(const TourBattle::SideScore& side, int32_t s) const {
    if (s >= 1 && s <= 4) return side.m_Round[static_cast<size_t>(s - 1)];
    return side.m_Protect;
}

// Running total up to and including round s. With rounds of 100, 200, 300 and 400 and a protect
// score of 50, s = 2 gives 300, s = 4 gives 1000 and s = 5 gives 1050. The sum is unsigned because
// signed overflow would be undefined.
int32_t TourConcertPerformanceUI::NowScore(const TourBattle::SideScore& side, int32_t s) const {
    uint32_t sum = 0;
    for (int32_t k = 1; k <= 4 && k <= s; ++k) sum += static_cast<uint32_t>(side.m_Round[static_cast<size_t>(k - 1)]);
    if (s >= 5) sum += static_cast<uint32_t>(side.m_Protect);
    return static_cast<int32_t>(sum);
}

// Rolls random gains while both bars grow, then writes the real numbers. The state and scores are
// read before the first wait, so the whole roll belongs to the round it started in.
engine::Routine TourConcertPerformanceUI::PlayRandom() {
    const int32_t s = static_cast<int32_t>(m_State);
    const int32_t nowOwn = NowScore(m_Score.m_Player, s), nowRival = NowScore(m_Score.m_Enemy, s);
    const int32_t roundOwn = RoundScore(m_Score.m_Player, s), roundRival = RoundScore(m_Score.m_Enemy, s);
    const float startOwn = TourBattle::StartFraction(nowOwn, roundOwn, m_WinnerScore);
    const float startRival = TourBattle::StartFraction(nowRival, roundRival, m_WinnerScore);
    const float winner = static_cast<float>(m_WinnerScore);
    // A gain is part of the total beside it; while the gains roll the totals still hold the
    // rounds before, so a rolled number may stand above them (the audit says so).
    Shows::Cap(m_PlayerRound.get(), nowOwn - roundOwn);
    Shows::Cap(m_EnemyRound.get(), nowRival - roundRival);
    float t = 0;
    while (true) {
        // While paused the routine only waits for frames: the clock, the labels and the bars all
        // stand still.
        if (m_PauseSet.IsPaused()) {
            co_await engine::NextFrame{};
            continue;
        }
        const float d = t * SCORE_SPEED;
        // Each side rolls its own number: one number on both reads as one gain for two scores.
        const int32_t ownShown = m_WinnerScore > 0 ? engine::Random::Range(0, m_WinnerScore) : 0;
        const int32_t rivalShown = m_WinnerScore > 0 ? engine::Random::Range(0, m_WinnerScore) : 0;
        ShopCommon::SetText(m_PlayerRound.get(), engine::Format("+{0}", ownShown));
        ShopCommon::SetText(m_EnemyRound.get(), engine::Format("+{0}", rivalShown));
        float own = 0, rival = 0;
        // Past 1 the growth is complete, so the bar is held at the fraction for the new total
        // instead of running on beyond it until the clock ends.
        if (d > 1.0f) {
            own = TourBattle::BarFraction(nowOwn, m_WinnerScore);
            rival = TourBattle::BarFraction(nowRival, m_WinnerScore);
        } else if (m_WinnerScore > 0) {
            // The gain is spread over d from 0 to 1 in units of the winner's score. A round of 200
            // against a winner score of 1000 has added 0.1 of the bar at d = 0.5 and 0.2 at d = 1.
            own = startOwn + static_cast<float>(roundOwn) * d / winner;
            rival = startRival + static_cast<float>(roundRival) * d / winner;
        }
        if (engine::Image* b = m_PlayerBar.get()) b->SetFillAmount(own);
        if (engine::Image* b = m_EnemyBar.get()) b->SetFillAmount(rival);
        co_await engine::NextFrame{};
        // Tested again after the wait, because the pause may have begun during that frame. Its
        // time is then not counted.
        if (m_PauseSet.IsPaused()) continue;
        t += engine::Time::deltaTime();
        if (t >= 1.0f) break;
    }
    // The random values give way to the real total and gain, so the last rolled number never stays
    // on screen.
    ShopCommon::SetText(m_PlayerTotal.get(), engine::Format("{0}", nowOwn));
    ShopCommon::SetText(m_EnemyTotal.get(), engine::Format("{0}", nowRival));
    ShopCommon::SetText(m_PlayerRound.get(), engine::Format("+{0}", roundOwn));
    ShopCommon::SetText(m_EnemyRound.get(), engine::Format("+{0}", roundRival));
    // The totals now include this round, so the cap on each gain rises from the earlier total to
    // the current one.
    Shows::Cap(m_PlayerRound.get(), nowOwn);
    Shows::Cap(m_EnemyRound.get(), nowRival);
    // Cards lose health only in the attribute rounds; the protect round changes scores alone.
    if (s >= 1 && s <= 4) SetHpData();
}

// Cuts all three ways a round can carry on: the tag's end, the disappear tween's end and the
// rolling routine. Clearing the handle keeps a later call from stopping the same routine again.
void TourConcertPerformanceUI::StopPlusScore() {
    m_TagEnd.Disconnect();
    m_DisappearEnd.Disconnect();
    if (m_PlusScore) StopRoutine(m_PlusScore);
    m_PlusScore = {};
}

void TourConcertPerformanceUI::PlayNext() {
    ZY_HOTFIX("TourConcertPerformanceUI.PlayNext");
    m_DisappearEnd.Disconnect();
    const ETourConcertPerformanceState left = m_State;
    // A skip has already ended the show, so a late tween event must not move the state past the
    // end.
    if (left == ETourConcertPerformanceState::eTPS_End) return;
    m_State = static_cast<ETourConcertPerformanceState>(static_cast<int32_t>(left) + 1);
    // The protect round is the last one. Everything still running is stopped before the result is
    // sent, and SetData is not called again.
    if (left == ETourConcertPerformanceState::eTP_Protect) {
        StopPlusScore();
        FinishConcertTour();
        return;
    }
    SetData();
}

void TourConcertPerformanceUI::FinishConcertTour() {
    ZY_HOTFIX("TourConcertPerformanceUI.FinishConcertTour");
    // Both the natural end and a confirmed skip lead here. The lock lets only the first of them
    // send, for example when a skip is confirmed after the last round has already finished.
    if (!m_SceneData || m_SendFinishLock) return;
    SendData::FinishConcertTour(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup, m_SceneData->m_Stage - 1);
    m_SendFinishLock = true;
}

void TourConcertPerformanceUI::EndConcertTour() {
    ZY_HOTFIX("TourConcertPerformanceUI.EndConcertTour");
    // The state is set to the end first, so that PlayNext returns at once should it still be
    // called.
    m_State = ETourConcertPerformanceState::eTPS_End;
    StopPlusScore();
    FinishConcertTour();
}

void TourConcertPerformanceUI::SetHpData() {
    ZY_HOTFIX("TourConcertPerformanceUI.SetHpData");
    const int32_t s = static_cast<int32_t>(m_State);
    std::array<TourConcertHPData*, 3> own{}, rival{};
    for (size_t i = 0; i < 3; ++i) {
        // A slot without a card contributes a null pointer but keeps its index, so the three
        // positions on each side stay aligned for ApplyDamage.
        own[i] = m_PlayerCards[i] && m_PlayerCards[i]->m_CardData ? m_PlayerCards[i]->m_HpDatas : nullptr;
        rival[i] = m_EnemyCards[i] && m_EnemyCards[i]->m_CardData ? m_EnemyCards[i]->m_HpDatas : nullptr;
    }
    TourBattle::ApplyDamage(own, rival, s, GetAttrWeight(s));
    // The health displays are refreshed only after ApplyDamage has dealt with both sides, so they
    // show the finished round.
    for (size_t i = 0; i < 3; ++i) {
        if (m_PlayerCards[i]) m_PlayerCards[i]->SetHp();
        if (m_EnemyCards[i]) m_EnemyCards[i]->SetHp();
    }
}

void TourConcertPerformanceUI::SkipPerformance() {
    ZY_HOTFIX("TourConcertPerformanceUI.SkipPerformance");
    // Paused before the question opens, so no round advances behind it. No resumes from the same
    // point; Yes goes straight to EndConcertTour and drops the remaining rounds.
    Pause();
    engine::Ref<TourConcertPerformanceUI> self(this);
    CheckMessageArg arg;
    arg.Title = ETextIndex::eTI_0_None;
    arg.Content = Util::GetTextIndex(ETextIndex::eTI_4701_SkipPerformance);
    arg.BtnType = 1;
    arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->EndConcertTour(); });
    arg.OnNoDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->Resume(); });
    Util::CheckMessageBox(arg);
}

// PlayRandom polls this same set, so pausing it holds the score roll as well as what was collected
// from the screen's root.
void TourConcertPerformanceUI::Pause() { m_PauseSet.Pause(); }

void TourConcertPerformanceUI::Resume() { m_PauseSet.Resume(); }
