/*
 * Runs one round of the bubble game, from the count-down to the finish request. Play spawns
 * bubbles along the schedule, Update moves them and passes tapped ones to AddClick, and enough
 * extra score opens the extra mode, where taps go to ClickExtra until a tween ends it. Two flags
 * hold the round: m_IsPause stops both modes, while m_IsInExtra stops just the normal clock, the
 * bubbles and the schedule. Callbacks and dialogs hold the screen through a Ref, since it may be
 * gone when they fire. GetChilds must run before SetData, which fills the elements it finds.
 */
#include "client/ui/show/ShowGameUI.h"

#include <algorithm>
#include <cstdlib>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/items/ItemDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/show/ShowEndUI.h"
#include "client/ui/show/ShowRules.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/Animator.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"

using ZyUI::EntertainmentBubble;

namespace {

constexpr float kCountDownStep = 1.0f;
constexpr int32_t kCountDownTicks = 4;
// Delay in seconds before the back tween runs when a tap goes past the limit; when the time runs
// out, Update sets the delay to 0 instead.
constexpr float kLeaveDelayPastLimit = 1.5f;

// Gives 0 while there is no player data, so bubbles then add nothing to the score.
int32_t Reputation() {
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    return chars ? chars->GetReputation() : 0;
}

float ParamFloat(EParamIndex id) {
    // Stays 0 when the parameter table is missing.
    float v = 0;
    if (const ParameterQueryTable* t = QueryDB::Param()) t->GetFloatValue(id, v);
    return v;
}

// The text as a floating-point number; 0 when it does not parse.
float ParseSeconds(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    return end == begin ? 0.0f : v;
}

}  // namespace

bool ShowGameUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ShowGameUI.Init");
    SetMenuShow(false, false, false, false);
    GetChilds();
    SetData();
    Util::PlayBgm(2);
    return true;
}

void ShowGameUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void ShowGameUI::OnDestroy() {
    // The tutorial window is loaded as a window of its own, so it is taken down here together with
    // the screen.
    if (ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get()) w->Destroy();
    m_WindowNoviceTeaching = nullptr;
    MainMenu::OnDestroy();
}

void ShowGameUI::GetChilds() {
    // A second pass would add the click and tween listeners again, and one tap would then count
    // twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_BackBtn = UIElement::Get<engine::Button>(root, "screen/btn_back");
    m_CountDown = UIElement::Find(root, "screen/countdown");
    m_CountDownTime = UIElement::Find(root, "screen/countdown/time");
    m_CountDownAnimator = UIElement::Get<engine::Animator>(root, "screen/countdown");
    for (int32_t i = 0; i < kSpawnPoints; ++i)
        m_SpawnPoints[static_cast<size_t>(i)] = UIElement::Find(root, engine::Format("screen/spawn/point{0}", i + 1));
    m_BubbleTemplate = UIElement::Find(root, "screen/bubble");
    m_DisappearEffect = UIElement::Find(root, "screen/effects/disappear");
    m_GoodEffect = UIElement::Find(root, "screen/effects/good");
    m_MissEffect = UIElement::Find(root, "screen/effects/miss");
    m_EndLine = UIElement::Find(root, "screen/endline");
    m_EndCountDown = UIElement::Find(root, "screen/end_countdown");
    m_EndTimeText = UIElement::Get<engine::UIText>(root, "screen/end_countdown/txt_time");
    m_GoldText = UIElement::Get<engine::UIText>(root, "screen/tally/txt_gold");
    m_ItemText = UIElement::Get<engine::UIText>(root, "screen/tally/txt_item");
    m_Change = UIElement::Get<engine::Image>(root, "screen/change");
    m_TweenerTrans = UIElement::Get<engine::Tween>(root, "screen/change");
    m_ExtraPanel = UIElement::Find(root, "screen/extra");
    m_TweenerBack = UIElement::Get<engine::Tween>(root, "screen/extra/back");
    m_Character = UIElement::Find(root, "screen/extra/character");
    m_ExtraClick = UIElement::Get<engine::Button>(root, "screen/extra/click");
    m_ClickEffect = UIElement::Find(root, "screen/extra/click/effect");
    m_TalkBackground = UIElement::Find(root, "screen/extra/talk");
    m_TalkText = UIElement::Get<engine::UIText>(root, "screen/extra/talk/txt_talk");
    m_BonusImage = UIElement::Get<engine::Image>(root, "screen/bonus/fill");
    m_BonusTimeText = UIElement::Get<engine::UIText>(root, "screen/bonus/txt_time");
    m_Progress = UIElement::Find(root, "screen/progress");
    for (int32_t i = 0; i < ShowGameRules::kProgressPoints; ++i)
        m_ProgressPoints[static_cast<size_t>(i)] = UIElement::Find(root, engine::Format("screen/progress/point{0}", i + 1));
    m_TopLine = UIElement::Find(root, "screen/line_top");
    m_BottomLine = UIElement::Find(root, "screen/line_bottom");
    m_LeftRabbit = UIElement::Get<engine::SkeletonGraphic>(root, "screen/stage/rabbit_left");
    m_RightRabbit = UIElement::Get<engine::SkeletonGraphic>(root, "screen/stage/rabbit_right");
    for (int32_t i = 0; i < kPerformers; ++i)
        m_Performers[static_cast<size_t>(i)] =
            UIElement::Get<engine::SkeletonGraphic>(root, engine::Format("screen/stage/performer{0}", i + 3));

    engine::Ref<ShowGameUI> self(this);
    if (engine::Button* b = m_BackBtn.get()) b->onClick.AddListener([self] { if (self) self->BackCheck(); });
    // The tweens drive the extra mode: the end of the change tween starts it and the end of the
    // back tween finishes it, so neither step is called directly.
    if (engine::Tween* t = m_TweenerTrans.get()) t->onForwardEnd.AddListener([self] { if (self) self->StartExtraMode(); });
    if (engine::Tween* t = m_TweenerBack.get()) t->onForwardEnd.AddListener([self] { if (self) self->EndExtraMode(); });
    if (engine::Button* b = m_ExtraClick.get()) b->onClick.AddListener([self] { if (self) self->ClickExtra(); });
    UIElement::Show(m_BonusTimeText, false);
    // The points start hidden; UpdateProgressPoints shows them as the score grows.
    for (auto& p : m_ProgressPoints) UIElement::Show(p.get(), false);
    // Built after the search above, because it takes the character object that was found there.
    m_EntertainmentCharacter = std::make_unique<ZyUI::EntertainmentCharacter>(m_Character.get(), IALoader);
    Util::SetScreenSize("screen", transform());
}

void ShowGameUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("ShowGameUI.Refresh", static_cast<int32_t>(code));
    // The result screen opens on this refresh and not from EndGame, which just sends the round's
    // outcome.
    if (code == ERefresh::eER_ShowFinish) OnShowFinish();
}

void ShowGameUI::OnBackKey() {
    ZY_HOTFIX("ShowGameUI.OnBackKey");
    // The reference holds as long as the tutorial window exists, so the player gets a message in
    // place of the leave dialog.
    if (m_WindowNoviceTeaching) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_42525_NoviceCannotSkip));
        return;
    }
    BackCheck();
}

// --- set-up -----------------------------------------------------------------------------

void ShowGameUI::SetData() {
    ZY_HOTFIX("ShowGameUI.SetData");
    const EntertainmentStageQueryRow* row = m_QueryData;
    // Cleared first, so a missing stage row, table or group leaves an empty schedule and Play ends
    // without a bubble.
    m_BubblePerformances.clear();
    if (row)
        if (const EntertainmentPerformanceQueryTable* t = QueryDB::EntertainmentPerformance())
            if (const auto* list = t->GetListByGroup(row->m_Id)) m_BubblePerformances = *list;
    m_ExtraEndTime = ParamFloat(EParamIndex::e122_EntertainModeTime);
    m_TotalClickTime = ShowRules::Param(EParamIndex::e123_EntertainModeClickTime);
    m_ExtraScoreLimit = ShowRules::Param(EParamIndex::e125_EntertainExtraScoreLimit);
    // Without a stage row the time is 0, and the first Update after the start ends the game.
    m_EndTime = row ? static_cast<float>(row->m_Time) : 0.0f;
    ShopCommon::SetText(m_EndTimeText.get(), engine::Format("{0}", row ? row->m_Time : 0));
    ShopCommon::SetText(m_GoldText.get(), "0");
    ShopCommon::SetText(m_ItemText.get(), "0");

    const int32_t perform = row ? row->m_PerformChar : 0;
    m_NowChar = nullptr;
    for (int32_t i = 0; i < kPerformers; ++i) {
        engine::SkeletonGraphic* fig = m_Performers[static_cast<size_t>(i)].get();
        // The stage objects are numbered from 3: a perform value of 4 shows the figure at index 1,
        // and a value of 0 shows none. m_NowChar keeps the shown one for FreezeAnimations.
        const bool on = i + 3 == perform;
        UIElement::Show(fig, on);
        if (on) m_NowChar = fig;
    }
    UIElement::Show(m_LeftRabbit.get(), false);
    UIElement::Show(m_RightRabbit.get(), false);

    const int32_t type = row ? static_cast<int32_t>(row->m_CharType) : 0;
    // An unknown type gives id 0, which SetChar ignores, so no character is loaded.
    if (m_EntertainmentCharacter) m_EntertainmentCharacter->SetCharacter(ShowGameRules::CharacterID(type));

    UIElement::Show(m_ExtraPanel, false);
    if (engine::Image* fill = m_BonusImage.get()) fill->SetFillAmount(0);
    // With a maximum of 0 the ratio stays 0, so no point lights up and the rabbits stay hidden.
    m_MaxScore = row ? static_cast<float>(row->m_Score) : 0.0f;
    GetCharacterTalks();
    m_EntertainmentBubbles.clear();
    CheckNoviceTeaching();
    // The handle is kept so that Pause can stop this count-down and Resume can start it afresh.
    m_StartCountDown = StartRoutine(StartCountDown());
}

void ShowGameUI::GetCharacterTalks() {
    m_CharacterTalks.clear();
    const TextQueryTable* texts = QueryDB::Text();
    const int32_t type = m_QueryData ? static_cast<int32_t>(m_QueryData->m_CharType) : 0;
    // A base of 0 for state 0 means that the type lies outside 1 to 4, so there are no lines to
    // collect.
    if (!texts || ShowGameRules::TalkTextBase(type, 0) == 0) return;
    // One pass over the texts: the lines that exist, without a lookup (and its log) per missing id.
    for (const TextQueryRow& t : texts->GetData())
        for (int32_t k = 0; k < 5; ++k) {
            const int32_t base = ShowGameRules::TalkTextBase(type, k);
            // Bands are ten ids wide and do not overlap: type 1 has 5201 to 5210 for state 0 and
            // 5211 to 5220 for state 1.
            if (t.m_Id >= base && t.m_Id <= base + 9) m_CharacterTalks[k].push_back(&t);
        }
    for (auto& [k, lines] : m_CharacterTalks)
        std::sort(lines.begin(), lines.end(), [](const TextQueryRow* a, const TextQueryRow* b) { return a->m_Id < b->m_Id; });
}

// Picks a random line of the state but avoids showing the previous line twice in a row. A state
// without lines gives an empty string and leaves the remembered line alone.
std::string ShowGameUI::GetCharacterTalk(int32_t state) {
    auto it = m_CharacterTalks.find(state);
    if (it == m_CharacterTalks.end() || it->second.empty()) return {};
    const auto& lines = it->second;
    const int32_t last = m_TalkTextQueryRow ? m_TalkTextQueryRow->m_Id : 0;
    // Guards the loop below against running forever: if 5201 is the one line of the state and was
    // shown last, no other draw is possible and the repeat is accepted.
    const bool allLast = std::all_of(lines.begin(), lines.end(), [last](const TextQueryRow* t) { return t->m_Id == last; });
    const TextQueryRow* pick = nullptr;
    do {
        pick = lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
    } while (m_TalkTextQueryRow && !allLast && pick->m_Id == last);
    m_TalkTextQueryRow = pick;
    return pick->m_txt;
}

// --- count-downs and the schedule ---------------------------------------------------------

engine::Routine ShowGameUI::CountDown() {
    // One second passes before the display appears, then four ticks of a second each, so the
    // caller goes on after about five seconds.
    co_await engine::WaitForSeconds(kCountDownStep);
    UIElement::Show(m_CountDown, true);
    for (int32_t i = 0; i < kCountDownTicks; ++i) {
        UIElement::Show(m_CountDownTime, true);
        co_await engine::WaitForSeconds(kCountDownStep);
    }
    UIElement::Show(m_CountDown, false);
}

engine::Routine ShowGameUI::StartCountDown() {
    co_await CountDown();
    StartGame();
}

engine::Routine ShowGameUI::ResumeCountDown() {
    co_await CountDown();
    // The pause holds until the count is over; lifting it earlier would let the clock and the
    // bubbles run behind the count-down.
    m_IsPause = false;
    FreezeAnimations(false);
    for (auto& b : m_EntertainmentBubbles) b->Resume();
}

void ShowGameUI::StartGame() {
    ZY_HOTFIX("ShowGameUI.StartGame");
    // From here on Pause and Resume deal with the resume count-down instead of the start one, and
    // Update begins to run.
    m_IsStart = true;
    m_IsPause = false;
    FreezeAnimations(false);
    StartRoutine(Play());
}

// Waits in game time: frames that begin while the game is paused or in the extra mode add nothing.
// Zero or less returns at once, without giving up a frame.
engine::Routine ShowGameUI::StoppableWaitForSeconds(float seconds) {
    if (seconds <= 0) co_return;
    float added = 0;
    for (;;) {
        // Read before the frame passes, so the time of a frame counts by the state in which it
        // began.
        const bool held = m_IsPause || m_IsInExtra;
        co_await engine::NextFrame();
        if (!held) added += engine::Time::deltaTime();
        if (added > seconds) co_return;
    }
}

engine::Routine ShowGameUI::Play() {
    // The routine works on its own copy of the list, because SetData may clear and refill the
    // member while this one is suspended.
    const std::vector<const EntertainmentPerformanceQueryRow*> rows = m_BubblePerformances;
    for (size_t n = 0; n < rows.size(); ++n) {
        const EntertainmentPerformanceQueryRow* row = rows[n];
        // Skipped rows still use up their index; n has to stay in step with the bubble ids of the
        // show record and with the tutorial's bubbles.
        if (!row) continue;
        const float appear = ParseSeconds(row->m_AppearTime);
        // Locations count from 1: location 1 is the first spawn point, and a value outside the
        // range gives no point, so the row is logged and skipped.
        engine::GameObject* point = row->m_AppearLoc >= 1 && row->m_AppearLoc <= kSpawnPoints
                                        ? m_SpawnPoints[static_cast<size_t>(row->m_AppearLoc - 1)].get()
                                        : nullptr;
        engine::GameObject* tpl = m_BubbleTemplate.get();
        if (!point || !tpl) {
            engine::Debug::LogWarning(engine::Format("ShowGameUI: bubble row {0} has no spawn point {1}", row->m_Id, row->m_AppearLoc));
            continue;
        }
        // The copy is made before the wait and kept hidden; the EntertainmentBubble constructor
        // shows it when its time comes.
        engine::Ref<engine::GameObject> copy(engine::Instantiate(tpl, point));
        if (engine::GameObject* go = copy.get()) {
            go->SetActive(false);
            go->transform()->SetLocalPosition({0, 0, 0});
            go->transform()->SetLocalScale({1, 1, 1});
        }
        // Stays empty when the show info has no bubble with this index. AddClick later uses that
        // to tell gold from items.
        std::optional<BubbleData> record;
        if (m_ShowInfo)
            for (const BubbleData& b : m_ShowInfo->m_Bubbles)
                if (b.m_BubbleID == static_cast<int32_t>(n)) {
                    record = b;
                    break;
                }
        // The time is measured against the game clock: a bubble due at 12.5 with the clock at 10
        // waits 2.5 seconds, and one already due appears without a wait.
        co_await StoppableWaitForSeconds(appear - m_Time);
        while (m_IsInExtra) co_await engine::NextFrame();
        // The round can end during the wait, and no bubble may join after that.
        if (m_IsEnd) co_return;
        // The object may have been destroyed while the routine was waiting.
        if (!copy) continue;
        auto bubble = std::make_unique<EntertainmentBubble>(copy.get(), m_EndLine.get(), record, row);
        EntertainmentBubble* made = bubble.get();
        m_EntertainmentBubbles.push_back(std::move(bubble));
        // The wait can end in a frame in which the game was paused; a new bubble starts out
        // tappable, so it has to be paused too.
        if (m_IsPause) made->Pause();
        if (IsNovicePending()) {
            // The tutorial hangs on the row index: the first row starts the third hint and the
            // third row starts the fifth.
            if (n == 0) StartRoutine(ThirdHint(copy));
            if (n == 2) StartRoutine(FifthHint(copy));
        }
    }
}

// --- the frame ----------------------------------------------------------------------------

void ShowGameUI::Update() {
    // The clocks and the bubbles move nowhere else, so this return is what makes a pause or the
    // end of the round hold.
    if (m_IsPause || !m_IsStart || m_IsEnd) return;
    const float dt = engine::Time::deltaTime();
    // The extra mode has its own clock. Returning before the code below keeps the round time and
    // the bubbles where they were.
    if (m_IsInExtra) {
        m_ExtraTime += dt;
        const float left = std::max(m_ExtraEndTime - m_ExtraTime, 0.0f);
        ShopCommon::SetText(m_BonusTimeText.get(), engine::Format("{0}", static_cast<int32_t>(left)));
        if (left <= 0) {
            // Reached again in each frame until the back tween has ended; LeaveExtraMode copes
            // with that by checking whether the tween is already enabled.
            if (engine::Tween* back = m_TweenerBack.get()) back->SetDelay(0);
            LeaveExtraMode();
        }
        return;
    }
    m_Time += dt;
    const float left = std::max(m_EndTime - m_Time, 0.0f);
    // The cast cuts off the fraction: 9.8 seconds left shows 9, and the last second shows 0.
    ShopCommon::SetText(m_EndTimeText.get(), engine::Format("{0}", static_cast<int32_t>(left)));
    // EndGame sets m_IsEnd, so later frames return at the top and the round is not finished twice.
    if (left <= 0) EndGame();
    // AddClick may start the extra mode: the bubbles are walked by index.
    for (size_t i = 0; i < m_EntertainmentBubbles.size(); ++i) {
        EntertainmentBubble& b = *m_EntertainmentBubbles[i];
        // Moving comes first because it decides what is drawn below: it can turn the bubble into a
        // missed one or mark it for removal.
        b.Update(dt);
        if (!b.IsDestory()) {
            if (!b.IsActive) SpawnEffect(m_DisappearEffect.get(), b, 2.0f);
            if (b.IsGood) {
                AddClick(b);
                SpawnEffect(m_GoodEffect.get(), b, 1.0f);
            }
            if (b.IsMiss) SpawnEffect(m_MissEffect.get(), b, 1.0f);
        }
        // Comes after the effects, which read the position and the parent of the bubble's object.
        b.RemoveIfDone();
    }
    // Erased after the walk so that the indices above stay valid. Bubbles whose object was
    // destroyed elsewhere go here too.
    std::erase_if(m_EntertainmentBubbles, [](const std::unique_ptr<EntertainmentBubble>& b) { return b->IsDestory(); });
}

void ShowGameUI::SpawnEffect(engine::GameObject* effect, const EntertainmentBubble& bubble, float seconds) {
    engine::GameObject* go = bubble.Bubble();
    if (!effect || !go) return;
    // The effect becomes a sibling of the bubble and not its child; as a child it would vanish
    // when the bubble is destroyed.
    engine::GameObject* parent = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr;
    engine::GameObject* copy = engine::Instantiate(effect, parent);
    if (!copy) return;
    copy->transform()->SetPosition(go->transform()->position());
    copy->SetActive(true);
    StartRoutine(RemoveAfter(engine::Ref<engine::GameObject>(copy), seconds));
}

engine::Routine ShowGameUI::RemoveAfter(engine::Ref<engine::GameObject> copy, float seconds) {
    // Time in a pause or in the extra mode does not count, so a copy made during the extra mode
    // stays at least until that mode is over.
    co_await StoppableWaitForSeconds(seconds);
    if (engine::GameObject* go = copy.get()) engine::Destroy(go);
}

void ShowGameUI::AddClick(EntertainmentBubble& bubble) {
    ZY_HOTFIX("ShowGameUI.AddClick");
    const EntertainmentPerformanceQueryRow* row = bubble.GetPerformanceQueryRow();
    if (!row) return;
    // A schedule row counts once. The list gives the number of taps for the score and is also what
    // EndGame sends.
    if (std::find(m_ClickIDs.begin(), m_ClickIDs.end(), row->m_Id) != m_ClickIDs.end()) return;
    m_ClickIDs.push_back(row->m_Id);
    // A bubble with a show record counts as one item; one without adds the stage's gold reward.
    // The sum is made in unsigned arithmetic so that an overflow wraps.
    if (bubble.GetBubbleData()) ++m_ItemCount;
    else m_MoneyCount = static_cast<int32_t>(static_cast<uint32_t>(m_MoneyCount) + static_cast<uint32_t>(m_QueryData ? m_QueryData->m_GoldReward : 0));
    m_EnterExtraScore = static_cast<int32_t>(static_cast<uint32_t>(m_EnterExtraScore) + static_cast<uint32_t>(row->m_ExtraScore));
    // An extra score of 30 against a limit of 120 fills a quarter of the gauge; a limit of 0 or
    // less leaves it empty.
    if (engine::Image* fill = m_BonusImage.get())
        fill->SetFillAmount(ShowGameRules::Ratio(static_cast<float>(m_EnterExtraScore), static_cast<float>(m_ExtraScoreLimit)));
    ShopCommon::SetText(m_GoldText.get(), engine::Format("{0}", m_MoneyCount));
    ShopCommon::SetText(m_ItemText.get(), engine::Format("{0}", m_ItemCount));
    // The score has to be refreshed first, since UpdateProgressPoints reads m_Score.
    UpdateScore();
    UpdateProgressPoints();
    // m_HaveExtra allows one extra mode per round; the collected score stays above the limit
    // afterwards and would otherwise start it again with the next bubble.
    if (m_EnterExtraScore >= m_ExtraScoreLimit && !m_HaveExtra) {
        m_HaveExtra = true;
        EnterExtraMode();
    }
}

// The tap that leaves the extra mode is counted in m_ClickTime as well, so the cap is needed: with
// a limit of 30, the 31st tap still gives 30. The score and the finish request share this value.
int32_t ShowGameUI::CountedExtraTaps() const { return std::min(m_TotalClickTime, m_ClickTime); }

void ShowGameUI::UpdateScore() {
    m_Score = ShowGameRules::Score(static_cast<int32_t>(m_ClickIDs.size()), Reputation(), CountedExtraTaps(),
                                   m_QueryData ? m_QueryData->m_ExtraScore : 0);
}

void ShowGameUI::UpdateProgressPoints() {
    const int32_t lit = ShowGameRules::LitPoints(m_Score, m_MaxScore);
    // With 4 points lit, indices 0 to 3 are shown, which are the objects point1 to point4.
    for (int32_t i = 0; i < ShowGameRules::kProgressPoints; ++i) UIElement::Show(m_ProgressPoints[static_cast<size_t>(i)].get(), i < lit);
    // The rabbits are switched on here and not off again; SetData hides them for a new round.
    if (ShowGameRules::RabbitsShown(m_Score, m_MaxScore)) {
        UIElement::Show(m_LeftRabbit.get(), true);
        UIElement::Show(m_RightRabbit.get(), true);
    }
}

// --- extra mode ---------------------------------------------------------------------------

void ShowGameUI::ShowPlayLook(bool on) {
    UIElement::Show(m_TopLine, on);
    UIElement::Show(m_BottomLine, on);
    UIElement::Show(m_EndCountDown, on);
    UIElement::Show(m_Progress, on);
}

void ShowGameUI::EnterExtraMode() {
    ZY_HOTFIX("ShowGameUI.EnterExtraMode");
    // The end of this tween calls StartExtraMode.
    if (engine::Tween* t = m_TweenerTrans.get()) t->SetEnabled(true);
    UIElement::Show(m_ExtraPanel, true);
    // Set at once and not at the end of the tween, so the round clock stops now and the extra time
    // already runs during the change.
    m_IsInExtra = true;
    ShowPlayLook(false);
    // The bubbles take no taps until the count-down after the extra mode resumes them.
    for (auto& b : m_EntertainmentBubbles) b->Pause();
}

void ShowGameUI::StartExtraMode() {
    ZY_HOTFIX("ShowGameUI.StartExtraMode");
    if (engine::Image* img = m_Change.get()) img->SetEnabled(false);
    UIElement::Show(m_BonusTimeText, true);
    // The last hint waits for the change tween to finish, because it points at the tap area of the
    // extra panel.
    if (IsNovicePending()) StartRoutine(SeventhHint());
}

void ShowGameUI::ClickExtra() {
    ZY_HOTFIX("ShowGameUI.ClickExtra");
    // This also drops taps made while a tutorial hint is showing.
    if (m_IsPause) return;
    ++m_ClickTime;
    // With a limit of 30, tap 31 ends the mode. It brings no line, no effect and no score, and the
    // back tween waits 1.5 seconds.
    if (m_ClickTime > m_TotalClickTime) {
        if (engine::Tween* back = m_TweenerBack.get()) back->SetDelay(kLeaveDelayPastLimit);
        LeaveExtraMode();
        return;
    }
    const int32_t talk = ShowGameRules::TalkState(m_ClickTime, m_TotalClickTime);
    ShopCommon::SetText(m_TalkText.get(), GetCharacterTalk(talk));
    // State 0 covers the first fifth of the taps, so the talk box opens with the first tap and
    // stays open for the later states.
    if (talk == 0) {
        UIElement::Show(m_TalkBackground, true);
        UIElement::Show(m_TalkText, true);
    }
    const int32_t closer = ShowGameRules::CloserState(m_ClickTime, m_TotalClickTime);
    // A state of -1 comes before the first step and leaves the character as it is; Closer itself
    // ignores a repeated state.
    if (closer >= 0 && m_EntertainmentCharacter) m_EntertainmentCharacter->Closer(closer);
    UpdateScore();
    UpdateProgressPoints();
    engine::GameObject* tpl = m_ClickEffect.get();
    engine::GameObject* area = m_ExtraClick ? m_ExtraClick->gameObject() : nullptr;
    engine::Transform* parent = area ? area->transform()->parent() : nullptr;
    if (!tpl || !parent) return;
    engine::GameObject* copy = engine::Instantiate(tpl, parent->gameObject());
    if (!copy) return;
    copy->transform()->SetLocalScale({1, 1, 1});
    const engine::Vector2 at = engine::Input::mousePosition();
    // The pointer's screen coordinates serve as the world position, and the depth comes from the
    // parent so that the effect lies in the panel's plane.
    copy->transform()->SetPosition({at.x, at.y, parent->position().z});
    copy->SetActive(true);
    // The copies go after a pausable second (the effect does not end itself here).
    StartRoutine(RemoveAfter(engine::Ref<engine::GameObject>(copy), 1.0f));
}

void ShowGameUI::LeaveExtraMode() {
    ZY_HOTFIX("ShowGameUI.LeaveExtraMode");
    // Only starts the way out: m_IsInExtra stays set until the tween's end calls EndExtraMode. The
    // enabled check matters because both the timer and further taps can call this repeatedly.
    if (engine::Tween* back = m_TweenerBack.get(); back && !back->enabled()) back->SetEnabled(true);
    UIElement::Show(m_BonusTimeText, false);
}

void ShowGameUI::EndExtraMode() {
    ZY_HOTFIX("ShowGameUI.EndExtraMode");
    UIElement::Show(m_ExtraPanel, false);
    // Must be cleared before Resume is called, which would otherwise skip the count-down and let
    // the round go on at once.
    m_IsInExtra = false;
    // Pausing and resuming puts a count-down before the bubbles move again. If a dialog already
    // holds the game, nothing is done here, and the dialog's own Resume starts the count-down.
    if (!m_IsPause) {
        Pause();
        Resume(false);
    }
    ShowPlayLook(true);
}

// --- the end ------------------------------------------------------------------------------

void ShowGameUI::EndGame() {
    ZY_HOTFIX("ShowGameUI.EndGame");
    m_IsEnd = true;
    // The same test as IsNovicePending, made on the state itself because its system id is needed
    // for the request. The tutorial is thus reported as done at the end of the round and not after
    // the last hint.
    if (const SystemLockState* lock = LockState(); lock && !lock->m_isLock && !lock->m_isExecute)
        SendData::ExecuteNoviceTeach(lock->m_systemID);
    // The old drops are cleared before the finish request goes out, because OnShowFinish takes the
    // list it shows from the item store.
    if (DB::IsValid() && DB::Item()) DB::Item()->ClearMultiDropItem();
    // Sends the tapped row ids and the capped extra taps; the score shown on this screen is not
    // part of the request.
    SendData::FinishShowGame(m_QueryData ? m_QueryData->m_Id : 0, m_ClickIDs, CountedExtraTaps());
}

void ShowGameUI::OnShowFinish() {
    ZY_HOTFIX("ShowGameUI.OnShowFinish");
    UIManager::LoadUI<ShowEndUI>(UIName::EUI::ui_show_end, false, [](ShowEndUI* end) {
        const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
        // The result data is filled in before SetUI shows the screen. Without character data the
        // finish record keeps what the new screen had.
        if (me) end->m_FinishData = me->FinishShowData;
        end->m_GetItemDatas = DB::IsValid() && DB::Item() ? std::make_unique<ItemDB::ItemList>(DB::Item()->GetComposeMultiDropItem())
                                                          : nullptr;
        UIManager::SetUI(end);
    });
}

// --- pause and resume ---------------------------------------------------------------------

void ShowGameUI::FreezeAnimations(bool freeze) {
    // Covers the one performer on show and both rabbits; the hidden performers are left alone.
    if (engine::SkeletonGraphic* fig = m_NowChar.get()) fig->SetFreeze(freeze);
    if (engine::SkeletonGraphic* r = m_LeftRabbit.get()) r->SetFreeze(freeze);
    if (engine::SkeletonGraphic* r = m_RightRabbit.get()) r->SetFreeze(freeze);
}

void ShowGameUI::Pause() {
    ZY_HOTFIX("ShowGameUI.Pause");
    m_IsPause = true;
    FreezeAnimations(true);
    if (engine::Animator* a = m_CountDownAnimator.get()) a->SetEnabled(false);
    // A count-down left running would lift the pause by itself when it ends, through StartGame or
    // ResumeCountDown. Which one can be running depends on whether the round has started.
    StopRoutine(m_IsStart ? m_ResumeCountdown : m_StartCountDown);
    for (auto& b : m_EntertainmentBubbles) b->Pause();
}

// Goes on at once when forced or in the extra mode. Otherwise it starts a count-down and leaves
// m_IsPause set; StartGame or ResumeCountDown clears it later.
void ShowGameUI::Resume(bool forced) {
    ZY_HOTFIX("ShowGameUI.Resume", forced);
    if (!m_IsInExtra) {
        if (engine::Animator* a = m_CountDownAnimator.get()) {
            a->SetEnabled(true);
            // Returns the animator to its start, so an interrupted count-down does not continue
            // halfway.
            a->Rebind();
        }
        if (m_IsStart) {
            // An earlier resume count-down may still be running when this is called again; two of
            // them would lift the pause at the wrong time.
            StopRoutine(m_ResumeCountdown);
            UIElement::Show(m_CountDown, false);
        } else {
            StopRoutine(m_StartCountDown);
        }
        if (!forced) {
            // Before the round has started the whole start count-down is repeated, because it is
            // what calls StartGame.
            if (m_IsStart) m_ResumeCountdown = StartRoutine(ResumeCountDown());
            else m_StartCountDown = StartRoutine(StartCountDown());
        }
    }
    if (m_IsInExtra || forced) {
        m_IsPause = false;
        FreezeAnimations(false);
        for (auto& b : m_EntertainmentBubbles) b->Resume();
    }
}

void ShowGameUI::BackCheck() {
    ZY_HOTFIX("ShowGameUI.BackCheck");
    // The game is held before the box opens. Answering no resumes with a count-down, and answering
    // yes leaves through BackBtnClick.
    Pause();
    CheckMessageArg arg;
    arg.BtnType = 1;
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = Util::GetTextIndex(ETextIndex::eTI_5041_StagePlaying);
    engine::Ref<ShowGameUI> self(this);
    arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->BackBtnClick(); });
    arg.OnNoDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->Resume(false); });
    Util::CheckMessageBox(arg);
}

void ShowGameUI::OnApplicationPause(bool paused) {
    if (paused) {
        // In the tutorial a hint may already be holding the game. Pause overwrites m_IsPause, so
        // the earlier value is saved first.
        if (m_ExecuteNovice) m_StateBeforePause = m_IsPause;
        Pause();
        return;
    }
    if (m_ExecuteNovice) {
        // Puts the saved value back without a dialog: a game held by a hint stays held, and
        // closing the hint resumes it as usual.
        m_IsPause = m_StateBeforePause;
        // Sound form: a game that was running before the background also gets its
        // bubbles and animations back, which the pause above stopped.
        if (!m_IsPause) {
            FreezeAnimations(false);
            for (auto& b : m_EntertainmentBubbles) b->Resume();
        }
        return;
    }
    CheckMessageArg arg;
    arg.BtnType = 0;
    arg.Content = Util::GetTextIndex(ETextIndex::eTI_2120_SpecialEventPauseResume);
    engine::Ref<ShowGameUI> self(this);
    // Outside the tutorial the game stays paused after the return until the player confirms, and
    // then a count-down runs unless the extra mode is on.
    arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->Resume(false); });
    // A tap beside the box counts as yes too, so closing it that way also resumes the game.
    arg.ClickOutsideTriggerYes = true;
    Util::CheckMessageBox(arg);
}
