/*
 * Plays an arena fight whose result is already worked out when the screen opens. SetData first
 * computes both totals and the winner, then fills the board and starts the UpdateScore routine,
 * which counts four phases up frame by frame and hands over to PlayWinLose. That plays the closing
 * animation and schedules EndPeroformance, which sends both totals to the server. A confirmed skip
 * enters through the same EndPeroformance, so m_PlayEnd, m_RankEnd and m_SendFinish record how far
 * the playback has come and what the next call has to do.
 */
#include "client/ui/tour/StarPerformanceUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/PVPDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/PVPQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/StarArenaRules.h"
#include "client/ui/tour/TeamSetting.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

ZyDB::PVPDB* Arena() { return DB::IsValid() ? DB::PVP() : nullptr; }

// Null when the store or the table is missing, or when the table gives no row for the current
// stage; the scores built on it are then 0.
const PVPQueryRow* NowRow() {
    ZyDB::PVPDB* arena = Arena();
    const PVPQueryTable* table = QueryDB::PVP();
    return arena && table ? table->GetDataByID(arena->m_NowPVP) : nullptr;
}

const TeamData* StarTeam() {
    TeamDB* teams = DB::IsValid() ? DB::Team() : nullptr;
    return teams ? teams->GetTeamData(5) : nullptr;
}

// Attribute keys 1 to 4 land at positions 0 to 3, and one missing from the map stays 0. This gives
// the player's attributes and the cards' the same form that ToAttrs gives the opponent's base.
StarArenaRules::Attrs AttrsOf(const BaseAttrMap& map) {
    StarArenaRules::Attrs out{};
    for (size_t k = 0; k < 4; ++k)
        if (const int32_t* v = map.Find(static_cast<EBaseAttrDataType>(k + 1))) out[k] = *v;
    return out;
}

// An empty slot counts 0, so a team with fewer than three cards still gets a full set of phases.
int32_t CardScoreOf(const PVPQueryRow& row, const CardData* card) {
    if (!card) return 0;
    return StarArenaRules::CardScore(row, card->data, AttrsOf(card->BaseAttr));
}

// Adds as unsigned because overflow of signed integers is undefined in C++. Here 2147483647 + 1
// wraps to -2147483648. The running totals on screen and Total() both use it, so they agree even
// after a wrap.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

// --- scores ---------------------------------------------------------------------------

PVPScoreData::PVPScoreData(const PVPQueryRow* row, const ZyDB::PvPRankingData* enemy) {
    if (!row) return;
    // Slots start null and stay so where a side has fewer cards. The copy loops stop at the
    // shorter of three and the list's size: two cards fill slots 0 and 1, and slot 2 scores 0.
    std::array<const CardData*, 3> cards{};
    if (enemy) {
        m_BaseScore = StarArenaRules::GetScore(*row, StarArenaRules::ToAttrs(enemy->m_BaseAttr));
        for (size_t i = 0; i < cards.size() && i < enemy->m_Cards.size(); ++i) cards[i] = enemy->m_Cards[i].get();
    } else {
        // The player's own side comes from the local store: the base from the character's display
        // attributes, the cards from the star team. The opponent's side comes wholly from the
        // record passed in.
        CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
        if (chars) m_BaseScore = StarArenaRules::GetScore(*row, AttrsOf(chars->DisplayData().m_BaseAttr));
        if (const TeamData* team = StarTeam()) {
            const std::vector<CardData*> members = team->GetMemberList();
            for (size_t i = 0; i < cards.size() && i < members.size(); ++i) cards[i] = members[i];
        }
    }
    m_Card1Score = CardScoreOf(*row, cards[0]);
    m_Card2Score = CardScoreOf(*row, cards[1]);
    m_Card3Score = CardScoreOf(*row, cards[2]);
}

int32_t PVPScoreData::Phase(int32_t j) const {
    switch (j) {
        case 0: return m_BaseScore;
        case 1: return m_Card1Score;
        case 2: return m_Card2Score;
        case 3: return m_Card3Score;
        default: return 0;
    }
}

int32_t PVPScoreData::Total() const { return Add(Add(m_BaseScore, m_Card1Score), Add(m_Card2Score, m_Card3Score)); }

// --- the screen -----------------------------------------------------------------------

bool StarPerformanceUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("StarPerformanceUI.Init");
    SetMenuShow(false, false, false, false);
    // The widgets must be bound first, because SetData draws into them and starts the count.
    // m_EnemyRankingData has to be set before Init as well: the scores, names and ranks are read
    // from it here.
    GetChilds();
    SetData();
    Util::PlayBgm(2);
    return true;
}

void StarPerformanceUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void StarPerformanceUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("StarPerformanceUI.Refresh", code);
    if (code == ERefresh::eER_StarFinish) BackBtnClick();
}

void StarPerformanceUI::OnDestroy() {
    // A pending end step must not outlive the screen.
    CancelInvoke(kEndCall);
    Util::PlayLoginBgm(false);
    MainMenu::OnDestroy();
}

void StarPerformanceUI::GetChilds() {
    // Runs once; a second pass would add another click listener to the skip button, and one tap
    // would then call Skip twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    // Both sides share one layout under different roots. Card names count from 1 and phase names
    // from 0: slot 0 of the player is "screen/player/cards/card01", and the base phase is
    // "screen/player/phases/phase0".
    auto bindSide = [root](Side& s, const std::string& base) {
        s.m_Total = UIElement::Get<engine::UIText>(root, base + "/total");
        s.m_Bar = UIElement::Get<engine::Image>(root, base + "/bar/fill");
        for (size_t i = 0; i < 3; ++i) {
            const std::string card = engine::Format("{0}/cards/card0{1}", base, i + 1);
            s.m_Pic1[i] = UIElement::Get<engine::Image>(root, card + "/pic");
            s.m_Pic2Group[i] = UIElement::Find(root, card + "/group");
            s.m_Pic2[i] = UIElement::Get<engine::Image>(root, card + "/group/pic");
            s.m_Talk[i] = UIElement::Get<engine::UIText>(root, card + "/talk");
        }
        for (size_t j = 0; j < 4; ++j) {
            const std::string phase = engine::Format("{0}/phases/phase{1}", base, j);
            s.m_PhaseScore[j] = UIElement::Get<engine::UIText>(root, phase + "/score");
            s.m_Win[j] = UIElement::Find(root, phase + "/win");
            s.m_Lose[j] = UIElement::Find(root, phase + "/lose");
        }
    };
    bindSide(m_Player, "screen/player");
    bindSide(m_Enemy, "screen/rival");
    m_EnemyName = UIElement::Get<engine::UIText>(root, "screen/rival/name");
    m_PlayerName = UIElement::Get<engine::UIText>(root, "screen/player/name");
    m_PlayerAvatar = UIElement::Get<engine::Image>(root, "screen/closing/player/avatar");
    m_PlayerFrame = UIElement::Get<engine::Image>(root, "screen/closing/player/frame");
    m_PlayerRankBefore = UIElement::Get<engine::UIText>(root, "screen/closing/player/before");
    m_PlayerRankAfter = UIElement::Get<engine::UIText>(root, "screen/closing/player/after");
    m_EnemyAvatar = UIElement::Get<engine::Image>(root, "screen/closing/rival/avatar");
    m_EnemyFrame = UIElement::Get<engine::Image>(root, "screen/closing/rival/frame");
    m_EnemyRankBefore = UIElement::Get<engine::UIText>(root, "screen/closing/rival/before");
    m_EnemyRankAfter = UIElement::Get<engine::UIText>(root, "screen/closing/rival/after");
    m_Animator = root->GetComponent<engine::Animator>();
    engine::Ref<StarPerformanceUI> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/skip_btn"))
        b->onClick.AddListener([self] { if (self) self->Skip(); });
    m_PauseSet.Collect(root, false);
}

void StarPerformanceUI::SetData() {
    ZY_HOTFIX("StarPerformanceUI.SetData");
    // Must come before SetPlayData, whose first drawing of the bars already divides by
    // m_HigherScore.
    CaculateBattle();
    SetPlayData();
}

int32_t StarPerformanceUI::OwnRank() const {
    ZyDB::PVPDB* arena = Arena();
    return arena ? arena->OwnRankingData().m_Ranking : 0;
}

void StarPerformanceUI::CaculateBattle() {
    ZY_HOTFIX("StarPerformanceUI.CaculateBattle");
    const PVPQueryRow* row = NowRow();
    if (!row) engine::Debug::LogWarning("star: no arena stage row for the current stage; the scores are 0");
    const int32_t own = PVPScoreData(row, nullptr).Total();
    // Without an opponent record the rival side scores nothing.
    const int32_t rivalTotal = m_EnemyRankingData ? PVPScoreData(row, m_EnemyRankingData.get()).Total() : 0;
    // A tie goes to the rival: 900 against 900 is a loss with 900 as the higher score. The
    // winner's total becomes the full length of both bars, so the winner's bar ends at 1 and the
    // loser's shows its share, such as 600 / 900.
    m_IsPlayerWin = StarArenaRules::IsPlayerWin(own, rivalTotal);
    m_HigherScore = static_cast<float>(m_IsPlayerWin ? own : rivalTotal);
}

void StarPerformanceUI::SetPlayData() {
    ZY_HOTFIX("StarPerformanceUI.SetPlayData");
    const PVPQueryRow* row = NowRow();
    m_PlayerData = PVPScoreData(row, nullptr);
    // A null opponent must not reach the two-argument constructor, which takes null to mean the
    // player's own side and would give the rival the player's scores. The default constructor
    // gives zeros.
    m_EnemyData = m_EnemyRankingData ? PVPScoreData(row, m_EnemyRankingData.get()) : PVPScoreData();
    const TeamData* team = StarTeam();
    for (size_t i = 0; i < 3; ++i) {
        const CardData* own = team ? team->GetMemberData(static_cast<int32_t>(i)) : nullptr;
        const CardData* rival =
            m_EnemyRankingData && i < m_EnemyRankingData->m_Cards.size() ? m_EnemyRankingData->m_Cards[i].get() : nullptr;
        // Both sides go through the same steps for the slot, so a change to the card display
        // applies to player and rival alike.
        for (auto [side, card] : {std::pair{&m_Player, own}, std::pair{&m_Enemy, rival}}) {
            const ZyCardQueryRow* data = card ? card->data : nullptr;
            // A slot without a card, or with a card that has no table row, hides both pictures and
            // clears its line of talk.
            if (!data) {
                UIElement::Show(side->m_Pic1[i], false);
                UIElement::Show(side->m_Pic2Group[i].get(), false);
                ShopCommon::SetText(side->m_Talk[i].get(), "");
                continue;
            }
            const std::string& art = card->IsEvolve ? data->m_Lv2Icon : data->m_Lv1Icon;
            // Picks which of the slot's two pictures is used; the other is hidden. Rarity 3 takes
            // the grouped picture with the "_6" art, while rarity 2 takes the single one with "_0"
            // unless its m_CharTypeNum is 98.
            const bool wide = static_cast<int32_t>(data->m_RareType) > 2 || data->m_CharTypeNum == 98;
            if (wide) {
                ShopCommon::LoadIcon(IALoader, side->m_Pic2[i].get(), art + "_6");
                UIElement::Show(side->m_Pic2Group[i].get(), true);
                UIElement::Show(side->m_Pic1[i], false);
            } else {
                ShopCommon::LoadIcon(IALoader, side->m_Pic1[i].get(), art + "_0");
                UIElement::Show(side->m_Pic1[i], true);
                UIElement::Show(side->m_Pic2Group[i].get(), false);
            }
            ShopCommon::SetText(side->m_Talk[i].get(), data->m_MsgStr);
        }
    }
    for (int32_t j = 0; j < 4; ++j) {
        const size_t k = static_cast<size_t>(j);
        const int32_t own = m_PlayerData.Phase(j), rival = m_EnemyData.Phase(j);
        // Each phase's score counts up in its turn, so the totals beside are always their sum.
        ShopCommon::SetText(m_Player.m_PhaseScore[k].get(), "0");
        ShopCommon::SetText(m_Enemy.m_PhaseScore[k].get(), "0");
        // Phase winners are separate from the fight's winner, which goes by the totals. With 500,
        // 100, 100, 100 against 200, 150, 150, 150 the player wins only the base phase but takes
        // the fight by 800 to 650.
        m_WinLose[k] = StarArenaRules::IsPlayerWin(own, rival);
        ShowPhaseResult(j, false);
    }
    // The closing panel: the two ranks trade places on a win.
    const int32_t ownRank = OwnRank();
    const int32_t rivalRank = m_EnemyRankingData ? m_EnemyRankingData->m_Ranking : 0;
    if (const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr) {
        ShopCommon::LoadIcon(IALoader, m_PlayerAvatar.get(), TeamSetting::AvatarPicture(me->Icon(), me->IsIconEvolve));
        ShopCommon::LoadIcon(IALoader, m_PlayerFrame.get(), TeamSetting::AvatarFrame(me->AvatarFrame()));
        Shows::Person(m_PlayerAvatar.get(), Shows::Self());
        ShopCommon::SetText(m_PlayerName.get(), me->Name());
        Shows::Name(m_PlayerName.get(), Shows::Self());
    }
    if (m_EnemyRankingData) {
        ShopCommon::LoadIcon(IALoader, m_EnemyAvatar.get(),
                             TeamSetting::AvatarPicture(m_EnemyRankingData->m_PlayerIcon, m_EnemyRankingData->m_IsIconEvolve));
        ShopCommon::LoadIcon(IALoader, m_EnemyFrame.get(), TeamSetting::AvatarFrame(m_EnemyRankingData->m_AvatarFrame));
        ShopCommon::SetText(m_EnemyName.get(), m_EnemyRankingData->m_Name);
        Shows::Person(m_EnemyAvatar.get(), Shows::Player(m_EnemyRankingData->m_Name));
        Shows::Name(m_EnemyName.get(), Shows::Player(m_EnemyRankingData->m_Name));
    }
    // With own rank 12 and rival rank 8, the player's texts read 12 then 8 and the rival's 8 then
    // 12.
    ShopCommon::SetText(m_PlayerRankBefore.get(), std::to_string(ownRank));
    ShopCommon::SetText(m_PlayerRankAfter.get(), std::to_string(rivalRank));
    ShopCommon::SetText(m_EnemyRankBefore.get(), std::to_string(rivalRank));
    ShopCommon::SetText(m_EnemyRankAfter.get(), std::to_string(ownRank));
    DrawShown(m_Player, 0, 0, 0.0f);
    DrawShown(m_Enemy, 0, 0, 0.0f);
    // Started last, since the routine reads the scores and phase winners set above. The handle is
    // kept so that EndPeroformance can stop the count on a skip.
    m_Counting = StartRoutine(UpdateScore());
}

// One flag per phase drives four marks: a win for one side is a loss for the other. With shown
// false all four are hidden, which resets the board before the count.
void StarPerformanceUI::ShowPhaseResult(int32_t phase, bool shown) {
    const size_t k = static_cast<size_t>(phase);
    const bool won = m_WinLose[k];
    UIElement::Show(m_Player.m_Win[k].get(), shown && won);
    UIElement::Show(m_Player.m_Lose[k].get(), shown && !won);
    UIElement::Show(m_Enemy.m_Win[k].get(), shown && !won);
    UIElement::Show(m_Enemy.m_Lose[k].get(), shown && won);
}

// The text drops the fraction while the bar keeps it: a count of 149.9 reads 149, and the bar
// still moves smoothly between whole numbers.
void StarPerformanceUI::DrawShown(Side& side, int32_t phase, int32_t before, float shown) {
    DrawCounted(side, phase, before, static_cast<int32_t>(shown), shown);
}

// The whole number is passed apart from the float so that final scores are exact. A float holds
// every integer only up to 16777216; 16777217 sent through one would read 16777216. For the bar,
// before 300, shown 150 and a higher score of 900 give 0.5.
void StarPerformanceUI::DrawCounted(Side& side, int32_t phase, int32_t before, int32_t whole, float shown) {
    if (phase >= 0 && phase < 4) ShopCommon::SetText(side.m_PhaseScore[static_cast<size_t>(phase)].get(), std::to_string(whole));
    ShopCommon::SetText(side.m_Total.get(), std::to_string(Add(before, whole)));
    if (engine::Image* bar = side.m_Bar.get())
        bar->SetFillAmount(StarArenaRules::BarFraction(static_cast<float>(before) + shown, m_HigherScore));
}

// Tints both pictures of the slot, so it need not know which one SetPlayData chose to show.
void StarPerformanceUI::Grey(Side& side, size_t slot) {
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    if (engine::Image* p = side.m_Pic1[slot].get()) p->SetColor(grey);
    if (engine::Image* p = side.m_Pic2[slot].get()) p->SetColor(grey);
}

engine::Routine StarPerformanceUI::UpdateScore() {
    static constexpr std::array<float, 4> kTimes{m_Track1Time, m_Track2Time, m_Track3Time, m_Track4Time};
    int32_t ownBefore = 0, rivalBefore = 0;
    for (int32_t phase = 0; phase < 4; ++phase) {
        const float length = kTimes[static_cast<size_t>(phase)];
        const float own = static_cast<float>(m_PlayerData.Phase(phase));
        const float rival = static_cast<float>(m_EnemyData.Phase(phase));
        float t = 0.0f;
        while (t < length) {
            // While paused, t stands still and nothing is redrawn, so the count goes on from the
            // same value after Resume. The wait for the next frame is needed here too, or the loop
            // would spin without giving control back.
            if (m_PauseSet.IsPaused()) {
                co_await engine::NextFrame{};
                continue;
            }
            // The base counts over its 6 s; a card at a quarter of its score per second.
            DrawShown(m_Player, phase, ownBefore, phase == 0 ? own * t / length : own * t * 0.25f);
            DrawShown(m_Enemy, phase, rivalBefore, phase == 0 ? rival * t / length : rival * t * 0.25f);
            // The loser's card dims and the phase's marks appear together, so a dimmed card is never unexplained.
            if (phase > 0 && t > m_TrackWinLose) {
                const size_t slot = static_cast<size_t>(phase - 1);
                // Phase 1 belongs to card slot 0, hence the slot one below. This runs again on
                // each later frame of the phase, which only sets the same colour and marks.
                Grey(m_WinLose[static_cast<size_t>(phase)] ? m_Enemy : m_Player, slot);
                ShowPhaseResult(phase, true);
            }
            t += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        // The loop ends once t reaches the length, so its last drawn value is usually a little
        // short of the score. This draws the exact one. For the base phase it is also where the
        // marks first appear.
        DrawCounted(m_Player, phase, ownBefore, m_PlayerData.Phase(phase), own);
        DrawCounted(m_Enemy, phase, rivalBefore, m_EnemyData.Phase(phase), rival);
        ShowPhaseResult(phase, true);
        // The next phase starts from whole scores, not from the float that was drawn, so the last
        // total equals Total().
        ownBefore = Add(ownBefore, m_PlayerData.Phase(phase));
        rivalBefore = Add(rivalBefore, m_EnemyData.Phase(phase));
    }
    // The handle is dropped and m_PlayEnd set before the closing starts, so a later
    // EndPeroformance neither stops this routine nor plays the closing again, but goes on to the
    // finish request.
    m_Counting = {};
    SetFinalScore();
    m_PlayEnd = true;
    PlayWinLose();
}

// Draws the end state of all phases from the stored scores, without regard to how far the count
// has come. That lets a skip in the middle of a phase land on the same numbers as a full playback.
void StarPerformanceUI::SetFinalScore() {
    ZY_HOTFIX("StarPerformanceUI.SetFinalScore");
    int32_t ownBefore = 0, rivalBefore = 0;
    for (int32_t phase = 0; phase < 4; ++phase) {
        DrawCounted(m_Player, phase, ownBefore, m_PlayerData.Phase(phase), static_cast<float>(m_PlayerData.Phase(phase)));
        DrawCounted(m_Enemy, phase, rivalBefore, m_EnemyData.Phase(phase), static_cast<float>(m_EnemyData.Phase(phase)));
        ShowPhaseResult(phase, true);
        ownBefore = Add(ownBefore, m_PlayerData.Phase(phase));
        rivalBefore = Add(rivalBefore, m_EnemyData.Phase(phase));
    }
}

void StarPerformanceUI::PlayWinLose() {
    ZY_HOTFIX("StarPerformanceUI.PlayWinLose");
    m_RankEnd = true;
    const StarArenaRules::Closing closing = StarArenaRules::GetClosing(
        m_IsPlayerWin, OwnRank(), m_EnemyRankingData ? m_EnemyRankingData->m_Ranking : 0);
    m_ClosingState = closing.m_State;
    if (engine::Animator* anim = m_Animator.get()) anim->Play(closing.m_State);
    // Drops an end call still waiting under this name before scheduling the new one. The callback
    // holds a Ref and tests it before use, since it runs after the delay.
    CancelInvoke(kEndCall);
    engine::Ref<StarPerformanceUI> self(this);
    Invoke(kEndCall, closing.m_Delay, [self] { if (self) self->EndPeroformance(); });
}

// Moves the playback on by one stage per call. During the count it stops the routine, shows the
// final scores and starts the closing; the next call, from the closing's delay or another skip,
// sends the finish.
void StarPerformanceUI::EndPeroformance() {
    ZY_HOTFIX("StarPerformanceUI.EndPeroformance");
    // A confirmed skip arrives with the playback paused by Skip, so the pause is lifted before the
    // closing is played.
    if (m_PauseSet.IsPaused()) Resume();
    if (!m_PlayEnd) {
        if (m_Counting) StopRoutine(m_Counting);
        m_Counting = {};
        SetFinalScore();
        m_PlayEnd = true;
        PlayWinLose();
        return;
    }
    if (!m_RankEnd) {
        PlayWinLose();
        return;
    }
    // Once only: a skip during the closing and the closing's own end call meet here.
    CancelInvoke(kEndCall);
    // Without an opponent there is no ID to report, so nothing is sent. The flag is set before the
    // request, so a further call stops here.
    if (m_SendFinish || !m_EnemyRankingData) return;
    m_SendFinish = true;
    SendData::PVPFinish(m_EnemyRankingData->m_ID, m_PlayerData.Total(), m_EnemyData.Total());
}

void StarPerformanceUI::Skip() {
    ZY_HOTFIX("StarPerformanceUI.Skip");
    // The playback stands still while the question is open. Both answers lift the pause: no
    // through Resume, yes inside EndPeroformance.
    Pause();
    engine::Ref<StarPerformanceUI> self(this);
    CheckMessageArg arg;
    arg.Title = ETextIndex::eTI_0_None;
    arg.Content = Util::GetTextIndex(ETextIndex::eTI_4701_SkipPerformance);
    arg.BtnType = 1;
    arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->EndPeroformance(); });
    arg.OnNoDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->Resume(); });
    Util::CheckMessageBox(arg);
}

void StarPerformanceUI::Pause() { m_PauseSet.Pause(); }

void StarPerformanceUI::Resume() { m_PauseSet.Resume(); }
