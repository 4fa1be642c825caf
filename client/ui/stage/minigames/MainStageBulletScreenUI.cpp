/*
 * Runs the message elimination screen from setup to final score. SetInputs must come before Init,
 * which prepares the score table, the timed comment list and the lane order. Update then drives
 * everything from one clock: it releases comments, types the reply, ramps the shown score and ends
 * the game. A tap enters through OnBulletClick, which starts the reply and changes the true score;
 * once typing finishes, OnTypeFinish submits the send button and OnSendTalk takes the comment
 * away. Owning lists keep every comment and bubble created, while the pools hold plain pointers to
 * idle ones.
 */
#include "client/ui/stage/minigames/MainStageBulletScreenUI.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/common/WrapInt.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/tables/MessageEliminateTextQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

// The tutorial window comes from UIManager and is not a child created by this screen, so it has to
// be destroyed explicitly.
MainStageBulletScreenUI::~MainStageBulletScreenUI() {
    if (m_WindowNoviceTeaching) m_WindowNoviceTeaching->Destroy();
}

void MainStageBulletScreenUI::SetInputs(const ZyMainMapQueryRow* stage, int32_t teamTotalScore,
                                        std::function<void(int32_t)> updateScore, std::function<void(int32_t)> endGame,
                                        std::function<void()> endPerformance) {
    StageData = stage;
    TeamTotalScore = teamTotalScore;
    UpdateScore = std::move(updateScore);
    EndGame = std::move(endGame);
    EndPerformance = std::move(endPerformance);
}

// The order matters. FindChilds fills the widget references and lanes that the later steps use,
// and InitEliminateStageData must precede InitCharBG and InitBulletData, which both take a stage
// ID of 0 to mean there is no game data.
bool MainStageBulletScreenUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageBulletScreenUI.Init");
    SetMenuShow(false, false, false, false);
    FindChilds();
    InitEliminateStageData();
    InitCharBG();
    InitBulletData();
    InitialRandomTrailList();
    InitNoviceTeaching();
    if (m_ScoreText) m_ScoreText->SetText(std::to_string(m_ShowScore));
    // Both speeds are points per second: the shown score can climb by the whole team score in one
    // second, or drop by the one-star score. Without a stage the drop speed keeps its default of
    // 1000.
    m_IncreaseScoreSpeed = static_cast<float>(TeamTotalScore);
    if (StageData) m_DecreaseScoreSpeed = static_cast<float>(StageData->m_ScoreStar1);
    return true;
}

void MainStageBulletScreenUI::SetMenuState() {
    ZY_HOTFIX("MainStageBulletScreenUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void MainStageBulletScreenUI::OnBackKey() {
    ZY_HOTFIX("MainStageBulletScreenUI.OnBackKey");
    MainStagePerformanceUI::MiniGameBackKey(&m_ExecuteNovice);
}

std::string MainStageBulletScreenUI::GetName() const { return gameObject() ? gameObject()->name() : std::string(); }

void MainStageBulletScreenUI::Pause() {
    ZY_HOTFIX("MainStageBulletScreenUI.Pause");
    m_IsPause = true;
}

void MainStageBulletScreenUI::Resume() {
    ZY_HOTFIX("MainStageBulletScreenUI.Resume");
    m_IsPause = false;
}

// Outside the tutorial, returning to the application does not restart the clock by itself: the
// game stays paused until the message box is confirmed. During the tutorial no box appears and the
// earlier pause state comes back, since an open hint may already have been holding the game.
void MainStageBulletScreenUI::OnApplicationPause(bool paused) {
    if (paused) {
        // Saved before Pause, which overwrites m_IsPause.
        if (m_ExecuteNovice) m_StateBeforePause = m_IsPause;
        Pause();
        return;
    }
    if (m_ExecuteNovice) {
        m_IsPause = m_StateBeforePause;
        return;
    }
    engine::Ref<MainStageBulletScreenUI> self(this);
    CheckMessageArg arg;
    arg.BtnType = 0;
    arg.Content = Util::GetTextIndex(ETextIndex::eTI_2120_SpecialEventPauseResume);
    arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->Resume(); });
    arg.ClickOutsideTriggerYes = true;
    Util::CheckMessageBox(arg);
}

void MainStageBulletScreenUI::FindChilds() {
    // Runs once; a second pass would discard the lanes together with the comments they hold.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_SecH = UIElement::Get<engine::Image>(root, "end_countdown/seconds/sec_h");
    m_SecT = UIElement::Get<engine::Image>(root, "end_countdown/seconds/sec_t");
    m_SecU = UIElement::Get<engine::Image>(root, "end_countdown/seconds/sec_u");
    m_CharBG = UIElement::Get<engine::Image>(root, "char_bg");
    m_BulletPool = UIElement::Find(root, "bullet_screen/bullet_pool");
    m_BulletTemplate = UIElement::Find(root, "bullet_screen/bullet_template");
    UIElement::Show(m_BulletTemplate, false);
    auto* screenRect = root ? dynamic_cast<engine::RectTransform*>(root->transform()) : nullptr;
    m_Trails.clear();
    // Lanes count from 0 but their scene nodes from 1, so lane 0 takes its anchor from trail_pos1.
    for (int32_t n = 0; n < TRAIL_COUNT; ++n)
        m_Trails.push_back(std::make_unique<BulletTrail>(
            n, UIElement::Get<engine::Transform>(root, engine::Format("bullet_screen/trails/trail_pos{0}", n + 1)), screenRect));
    m_SendBtn = UIElement::Get<engine::Button>(root, "talk_area/send_btn");
    m_TalkText = UIElement::Get<engine::UIText>(root, "talk_area/talk_txt");
    m_HintText = UIElement::Get<engine::UIText>(root, "talk_area/hint_txt");
    m_BubblesArea = UIElement::Find(root, "talk_area/bubbles");
    m_BubbleTemplate = UIElement::Find(root, "talk_area/bubbles/bubble");
    UIElement::Show(m_BubbleTemplate, false);
    m_ScoreText = UIElement::Get<engine::UIText>(root, "talk_area/look/num");
    m_ShowTyping = std::make_unique<ShowTyping>(m_TalkText.get(), m_HintText.get());
    engine::Ref<MainStageBulletScreenUI> self(this);
    m_ShowTyping->OnTypeFinish = [self] { if (self) self->OnTypeFinish(); };
    if (engine::Button* b = m_SendBtn.get()) {
        // Earlier listeners are cleared so that one press calls OnSendTalk only once.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] { if (self) self->OnSendTalk(); });
    }
}

// Takes the group number from the stage's event icon text. When the event is of another type or
// the text is not a whole number, it returns before setting the stage ID, and the game then has no
// comments or character image.
void MainStageBulletScreenUI::InitEliminateStageData() {
    if (!StageData || StageData->m_Event != EStageEventType::eSET_MessageEliminate) return;
    const std::string& icon = StageData->m_EventIcon;
    int32_t group = 0;
    const auto [end, ec] = std::from_chars(icon.data(), icon.data() + icon.size(), group);
    // from_chars accepts a numeric prefix, so "12a" would yield 12 without an error; comparing the
    // end pointer rejects it.
    if (ec != std::errc() || end != icon.data() + icon.size() || icon.empty()) {
        engine::Debug::LogError(engine::Format("Parse event icon({0}) to integer failed", icon));
        return;
    }
    m_EliminateStageData.StageID(StageData->ID());
    m_EliminateStageData.SetTeamTotalScore(TeamTotalScore);
    m_EliminateStageData.EliminateGroup(group);
    if (const MessageEliminatePerformanceQueryTable* t = QueryDB::MessageEliminatePerformance())
        m_EliminateStageData.SetEliminateNum(t->GetActionNum(group));
    m_EliminateStageData.SetWeight(StageData->m_Attr1Value, StageData->m_Attr2Value, StageData->m_Attr3Value,
                                   StageData->m_Attr4Value);
    // Comes last because it combines the team score, counts and weights set above.
    m_EliminateStageData.Calculate();
}

void MainStageBulletScreenUI::InitCharBG() {
    const MessageEliminatePerformanceQueryTable* t = QueryDB::MessageEliminatePerformance();
    const std::string name = t && m_EliminateStageData.StageID() != 0
                                 ? std::string(t->GetCharacterImageName(m_EliminateStageData.EliminateGroup()))
                                 : std::string();
    if (name.empty()) {
        UIElement::Show(m_CharBG, false);
        return;
    }
    UIElement::Show(m_CharBG, true);
    ILoadAdapter* loader = IALoader ? IALoader : ResourceLoader::Adapter();
    if (loader && m_CharBG) loader->LoadIcon(engine::Format("{0}_0", name), m_CharBG.get(), false);
}

// Builds the play list by pairing each performance row with a text. Two text lists are fetched,
// one for comments to keep and one for comments to eliminate, each requested with the matching
// count from the stage data.
void MainStageBulletScreenUI::InitBulletData() {
    m_BulletDataList.clear();
    m_BulletDataIt = 0;
    const MessageEliminatePerformanceQueryTable* perf = QueryDB::MessageEliminatePerformance();
    const MessageEliminateTextQueryTable* texts = QueryDB::MessageEliminateText();
    if (!perf || m_EliminateStageData.StageID() == 0) return;
    const int32_t stage = StageData ? StageData->ID() : 0;
    MessageEliminateTextQueryTable::RowList keep, eliminate;
    if (texts) {
        keep = texts->GetStageTextList(stage, EEliminateActionType::eEAT_NoEliminate, m_EliminateStageData.GetNoEliminateNum());
        eliminate = texts->GetStageTextList(stage, EEliminateActionType::eEAT_Eliminate,
                                            m_EliminateStageData.GetAllEliminateAttrNum());
    }
    // The order of the timing dictionary becomes the order of play. PerformBullet looks only at
    // the next entry, so an entry with a later time placed earlier would hold back all those
    // behind it.
    for (const auto& [timing, row] : perf->GetTimingDict(m_EliminateStageData.EliminateGroup())) {
        (void)timing;
        auto& list = row->m_EliminateAction == EEliminateAction::eEA_NoEliminate ? keep : eliminate;
        TimingBulletData data{row, nullptr};
        // Each text is used once. When a list runs out, the entry keeps a null Text; it is still
        // shown and scored, and its reply is an empty string.
        if (!list.empty()) {
            data.Text = list.front();
            list.erase(list.begin());
        }
        m_BulletDataList.push_back(data);
    }
}

void MainStageBulletScreenUI::InitialRandomTrailList() {
    m_RandomTrailList.clear();
    for (int32_t n = 0; n < TRAIL_COUNT; ++n) m_RandomTrailList.push_back(n);
    engine::Random::Shuffle(m_RandomTrailList);
}

// The chosen lane goes to index 7 and moves one place forward with each later pick. Picks come
// from indices 0 to 4, so it needs three more picks to become eligible and cannot be returned by
// any of those three.
int32_t MainStageBulletScreenUI::RandomGetTrailNo() {
    const int32_t pos = engine::Random::Range(0, TRAIL_COUNT - NO_REPEAT);
    const int32_t lane = m_RandomTrailList[static_cast<size_t>(pos)];
    m_RandomTrailList.erase(m_RandomTrailList.begin() + pos);
    m_RandomTrailList.push_back(lane);
    return lane;
}

void MainStageBulletScreenUI::Update() {
    // Pausing works by skipping the whole frame: timer, typing, lanes and score all stop together.
    if (m_IsPause || m_GameEnded) return;
    const float dt = engine::Time::deltaTime();
    m_Timer += dt;
    if (m_ShowTyping) m_ShowTyping->Typing(dt);
    PerformBullet();
    // The true score is handed over, even if the shown one is still ramping towards it.
    // m_GameEnded is set first, so EndGame is called only once.
    if (m_Timer > static_cast<float>(PLAY_TIME)) {
        m_GameEnded = true;
        if (EndGame) EndGame(m_CurrentScore);
        else engine::Debug::LogWarning("MainStageBulletScreenUI: the game ended without a performance to take its score");
        return;
    }
    // Truncation makes the display drop early: at 0.5 seconds it already reads 29, and it reads 0
    // throughout the last second.
    SetEndCountDown(static_cast<int32_t>(static_cast<float>(PLAY_TIME) - m_Timer));
    // Compared before the step, so the frame in which the shown score reaches the true one is
    // still reported and drawn.
    const bool moving = m_ShowScore != m_CurrentScore;
    m_ShowScore = StepShowScore(m_ShowScore, m_CurrentScore, dt, m_IncreaseScoreSpeed, m_DecreaseScoreSpeed);
    if (moving) {
        if (UpdateScore) UpdateScore(m_ShowScore);
        if (m_ScoreText) m_ScoreText->SetText(std::to_string(m_ShowScore));
    }
}

int32_t MainStageBulletScreenUI::StepShowScore(int32_t shown, int32_t current, float deltaTime, float increaseSpeed,
                                               float decreaseSpeed) {
    // Converting a NaN or an out-of-range float to an integer is undefined, so NaN becomes 0 and
    // the rest is clamped first. The limit of 2^32 still exceeds any gap between two 32-bit
    // scores.
    auto truncated = [](float v) -> int64_t {
        if (!(v == v)) return 0;
        return static_cast<int64_t>(std::clamp(v, -4294967296.0f, 4294967296.0f));
    };
    // The sum is formed in 64 bits, so it cannot overflow before the cap applies. With 0.25
    // seconds at speed 400 the step is 100: 100 moves to 200, while 450 with a target of 500 stops
    // at 500.
    if (shown < current) return static_cast<int32_t>(std::min<int64_t>(shown + truncated(deltaTime * increaseSpeed), current));
    if (shown > current) return static_cast<int32_t>(std::max<int64_t>(shown - truncated(deltaTime * decreaseSpeed), current));
    return shown;
}

void MainStageBulletScreenUI::PerformBullet() {
    // At most one comment is released per frame, so two that are due together appear on successive
    // frames. Entries without a performance row are passed over, since they have no time to wait
    // for.
    if (m_BulletDataIt < m_BulletDataList.size()) {
        const TimingBulletData& next = m_BulletDataList[m_BulletDataIt];
        if (next.Performance && m_Timer > next.Performance->m_Timing) {
            AddBullet(RandomGetTrailNo(), next);
            ++m_BulletDataIt;
        } else if (!next.Performance) {
            ++m_BulletDataIt;
        }
    }
    // Lanes keep moving after the last entry has been released, so comments still on screen can
    // finish their run.
    for (auto& lane : m_Trails)
        if (lane->IsValid()) lane->Update(engine::Time::deltaTime());
}

void MainStageBulletScreenUI::SetEndCountDown(int32_t seconds) {
    // Digit icons are loaded only when the whole second changes. The initial value of -1 makes the
    // first call draw.
    if (seconds == m_ShownSeconds) return;
    m_ShownSeconds = seconds;
    // Leading zeros are hidden: 25 shows 2 and 5, while 7 shows only the units digit. PLAY_TIME
    // keeps the value below 100, so hiding a zero in the tens place never leaves a gap.
    const int32_t h = seconds / 100, t = (seconds % 100) / 10, u = seconds % 10;
    SetEndCountDigit(m_SecH.get(), h, h != 0);
    SetEndCountDigit(m_SecT.get(), t, t != 0);
    SetEndCountDigit(m_SecU.get(), u, true);
}

void MainStageBulletScreenUI::SetEndCountDigit(engine::Image* image, int32_t digit, bool show) {
    if (!image) return;
    UIElement::Show(image, show);
    if (!show) return;
    ILoadAdapter* loader = IALoader ? IALoader : ResourceLoader::Adapter();
    if (loader) loader->LoadIcon("img_combo01_" + std::to_string(digit), image, false);
}

// --- pools ---

TextBullet* MainStageBulletScreenUI::GenTextBullet() {
    // The comment idle longest is reused first. It still carries the data and callbacks of its
    // last use until AddBullet overwrites them.
    if (!m_TextBulletPool.empty()) {
        TextBullet* b = m_TextBulletPool.front();
        m_TextBulletPool.erase(m_TextBulletPool.begin());
        b->SetActive(true);
        return b;
    }
    engine::GameObject* tpl = m_BulletTemplate.get();
    if (!tpl) return nullptr;
    engine::GameObject* parent = tpl->transform()->parent() ? tpl->transform()->parent()->gameObject() : nullptr;
    engine::GameObject* go = engine::Instantiate(tpl, parent);
    if (!go) return nullptr;
    go->SetActive(true);
    // This list owns the comment and is never trimmed, which keeps the raw pointers in the pool,
    // the selection and the tutorial valid while the screen lives.
    m_AllTextBullets.push_back(std::make_unique<TextBullet>(go));
    return m_AllTextBullets.back().get();
}

void MainStageBulletScreenUI::RecycleBullet(TextBullet* bullet) {
    if (!bullet) return;
    bullet->SetParent(m_BulletPool ? m_BulletPool->transform() : nullptr);
    bullet->SetActive(false);
    // A comment entered twice would later be handed out as two comments sharing one object, so
    // duplicates are dropped.
    if (std::find(m_TextBulletPool.begin(), m_TextBulletPool.end(), bullet) == m_TextBulletPool.end())
        m_TextBulletPool.push_back(bullet);
}

void MainStageBulletScreenUI::AddBullet(int32_t trailNo, const TimingBulletData& data) {
    if (trailNo < 0 || trailNo >= static_cast<int32_t>(m_Trails.size())) return;
    TextBullet* b = GenTextBullet();
    if (!b) return;
    b->SetData(data);
    engine::Ref<MainStageBulletScreenUI> self(this);
    // Callbacks are set on every use, not just at creation, because a recycled comment may still
    // carry the handler FourthHint gave it.
    b->OnClickSetting = [self](TextBullet* t) { return self ? self->OnBulletClick(t) : 0; };
    b->OnBulletDestroy = [self](TextBullet* t) { if (self) self->OnBulletDestroy(t); };
    // Reads the flag at the time of the call, so EnableEliminateBullet also affects comments
    // already on screen.
    b->GetNoviceStatus = [self] { return self && self->m_CanEliminateBullet; };
    // The comment's width is known only after a layout pass.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(b->gameObject()->transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    m_Trails[static_cast<size_t>(trailNo)]->AddTextBullet(b);
}

// Unlike comments, bubbles get their callback once, at creation, because it never changes between
// uses. Returns null when the template or its area is absent, and CreateBubble then skips that
// bubble.
BulletScreenBubble* MainStageBulletScreenUI::GenBubble() {
    if (!m_Bubbles.empty()) {
        BulletScreenBubble* b = m_Bubbles.front();
        m_Bubbles.erase(m_Bubbles.begin());
        b->SetActive(true);
        return b;
    }
    engine::GameObject* tpl = m_BubbleTemplate.get();
    if (!tpl || !m_BubblesArea) return nullptr;
    engine::GameObject* go = engine::Instantiate(tpl, m_BubblesArea.get());
    if (!go) return nullptr;
    m_AllBubbles.push_back(std::make_unique<BulletScreenBubble>(go));
    BulletScreenBubble* b = m_AllBubbles.back().get();
    engine::Ref<MainStageBulletScreenUI> self(this);
    b->OnBubbletDestroy = [self](BulletScreenBubble* x) { if (self) self->BubbleDestroy(x); };
    b->SetActive(true);
    return b;
}

// Pools the bubble for reuse, ignoring null and one that is already waiting there.
void MainStageBulletScreenUI::BubbleDestroy(BulletScreenBubble* bubble) {
    if (bubble && std::find(m_Bubbles.begin(), m_Bubbles.end(), bubble) == m_Bubbles.end()) m_Bubbles.push_back(bubble);
}

void MainStageBulletScreenUI::CreateBubble(TextBullet* bullet) {
    const MessageEliminatePerformanceQueryRow* row = bullet ? bullet->BulletData().Performance : nullptr;
    if (!row || !StageData) return;
    // The performance row and the stage together decide how many bubbles rise; zero or less
    // creates none.
    const int32_t n = row->GetManstageValue(*StageData);
    auto* area = m_BubblesArea ? dynamic_cast<engine::RectTransform*>(m_BubblesArea->transform()) : nullptr;
    // Positions spread across the area's width: 400 gives a range from -200 to 200. Without the
    // area's rectangle the range collapses to 0.
    const float half = area ? area->rect().width / 2 : 0.0f;
    for (int32_t i = 0; i < n; ++i)
        if (BulletScreenBubble* b = GenBubble()) b->SetData(engine::Random::Range(-half, half));
}

// --- taps ---

int32_t MainStageBulletScreenUI::OnBulletClick(TextBullet* bullet) {
    ZY_HOTFIX_R("MainStageBulletScreenUI.OnBulletClick");
    // Set before DoUpdateScore, which finds the comment to score through this member and takes no
    // argument.
    m_SelectedTextBullet = bullet;
    const MessageEliminateTextQueryRow* text = bullet ? bullet->BulletData().Text : nullptr;
    if (m_ShowTyping) m_ShowTyping->StartTyping(text ? text->m_Comment : std::string());
    // Sending stays disabled while the reply is typed; OnTypeFinish enables it again, as does
    // OnBulletDestroy if the comment goes first.
    if (m_SendBtn) m_SendBtn->SetInteractable(false);
    CreateBubble(bullet);
    return DoUpdateScore();
}

// Applies the selected comment's effect to the true score and returns the change to the tap
// handler's caller. The shown score is left alone; Update moves it over the following frames.
int32_t MainStageBulletScreenUI::DoUpdateScore() {
    if (!m_SelectedTextBullet) return 0;
    const EEliminateAction action = m_SelectedTextBullet->GetEliminateAction();
    switch (action) {
    case EEliminateAction::eEA_EliminateAttr1:
    case EEliminateAction::eEA_EliminateAttr2:
    case EEliminateAction::eEA_EliminateAttr3:
    case EEliminateAction::eEA_EliminateAttr4: {
        // Base scores are indexed from 0: action value 2 reads index 0 and value 5 reads index 3.
        // Any index outside that range yields 0.
        const int32_t base = m_EliminateStageData.GetBaseScore(static_cast<int32_t>(action) - 2);
        m_CurrentScore = WrapInt::Add(m_CurrentScore, base);
        return base;
    }
    case EEliminateAction::eEA_NoEliminate: {
        const int32_t penalty = EliminateStageData::Penalty(StageData ? StageData->m_ScoreStar1 : 0,
                                                            EliminateStageData::PenaltyPercentage(QueryDB::Param()),
                                                            m_EliminateStageData.GetNoEliminateNum());
        // The score never falls below 0, but the full penalty is returned: with a score of 50 and
        // a penalty of 80, the score becomes 0 and the result is -80.
        m_CurrentScore = std::max(0, WrapInt::Sub(m_CurrentScore, penalty));
        return WrapInt::Sub(0, penalty);
    }
    default: return 0;
    }
}

void MainStageBulletScreenUI::OnBulletDestroy(TextBullet* bullet) {
    // The selection must be dropped before the comment is recycled, or a later send would act on
    // an object that is idle or already reused. The button is released as well, since the reply no
    // longer has a comment behind it.
    if (bullet && bullet == m_SelectedTextBullet) {
        if (m_SendBtn) m_SendBtn->SetInteractable(true);
        m_SelectedTextBullet = nullptr;
    }
    RecycleBullet(bullet);
}

void MainStageBulletScreenUI::OnSendTalk() {
    ZY_HOTFIX("MainStageBulletScreenUI.OnSendTalk");
    // Works on a local copy, because removing the comment can lead back into OnBulletDestroy,
    // which clears the member.
    if (TextBullet* b = m_SelectedTextBullet) {
        // A comment whose lane number is out of range has no lane to remove it, so it is destroyed
        // directly.
        const int32_t lane = b->GetTrailNo();
        if (lane >= 0 && lane < static_cast<int32_t>(m_Trails.size())) m_Trails[static_cast<size_t>(lane)]->RemoveBullet(b);
        else b->Destroy();
    }
    m_SelectedTextBullet = nullptr;
}

void MainStageBulletScreenUI::OnTypeFinish() {
    engine::Button* b = m_SendBtn.get();
    // Without a button the reply is still sent, so the tapped comment does not stay selected.
    if (!b) {
        OnSendTalk();
        return;
    }
    // OnBulletClick disabled the button for the typing, so it is enabled before the submit, which
    // stands in for a press and reaches OnSendTalk through the listener added in FindChilds.
    b->SetInteractable(true);
    engine::BaseEventData e;
    b->OnSubmit(e);
}
