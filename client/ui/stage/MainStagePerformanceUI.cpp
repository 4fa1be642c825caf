/*
 * Plays the scoring show of a stage as a chain of timed phases and hands the final total to the
 * store and the server. SetUp works out every score part up front, so the animations only count
 * towards numbers already fixed; the mini-game's score is the exception and arrives in mid-show.
 * Each phase is a routine that sets m_State, and NextState is the one switch that decides what
 * follows, called both by taps on the screen and by routines that finish by themselves. The usual
 * path is opening, character, optional mini-game, three team cards and the partner's, fans, end.
 * m_IsPause freezes the count-ups while a tutorial hint is open, and End sends the result and
 * leaves m_State at ePS_None.
 */
#include "client/ui/stage/MainStagePerformanceUI.h"

#include <algorithm>
#include <cmath>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharRecords.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/MiniGameServices.h"
#include "client/ui/stage/StoppableWait.h"
#include "client/ui/widgets/effects/UIParticleSystem.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Material.h"
#include "engine/assets/Texture.h"
#include "client/audio/AudioMgr.h"
#include "client/common/WrapInt.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/assets/ResourceLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;

namespace {
// Null while the database is not up, so callers have to test the result before they use it.
StageDB* Stage() { return DB::IsValid() ? DB::Stage() : nullptr; }
// Id 0 stands for an empty slot. The card store holds owning pointers, so the result is borrowed
// and the caller must not delete it.
const CardData* CardByID(int32_t id) {
    if (id == 0 || !DB::IsValid() || !DB::Card()) return nullptr;
    const auto* p = DB::Card()->Cards().Find(id);
    return p ? p->get() : nullptr;
}
// A missing card and a missing attribute both read as 0, which lets the score input be filled
// without special cases for empty slots.
int32_t AttrOf(const CardData* card, int32_t k) {
    if (!card) return 0;
    const int32_t* v = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
    return v ? *v : 0;
}
// Attribute types count from 1 and the array from 0, so type 1 lands in a[0] and type 4 in a[3]. A
// null card gives four zeros.
PerformanceScore::Attrs AttrsOf(const CardData* card) {
    PerformanceScore::Attrs a{};
    for (int32_t k = 1; k <= 4; ++k) a[static_cast<size_t>(k - 1)] = AttrOf(card, k);
    return a;
}
// Borrowed from the friend data, which keeps ownership; null when the stage is played without a
// partner.
const CardData* PartnerCard(const StageRecordData* r) {
    return r && r->m_FriendData ? r->m_FriendData->MainCard.get() : nullptr;
}
// The second picture needs both flags: an evolved card whose owner shows the first form still gets
// m_Lv1Icon. The suffix picks the variant, so an icon named "abc" is loaded as "abc_0". A missing
// card gives an empty name.
std::string CardIcon(const CardData* card) {
    if (!card || !card->data) return {};
    const std::string& icon = card->IsEvolve && card->IsShowEvolve ? card->data->m_Lv2Icon : card->data->m_Lv1Icon;
    return engine::Format("{0}_0", icon);
}
// Null for id 0, for a missing table and for an id without a row, so callers can use the result as
// the test for a usable fan.
const ZyExpertQueryRow* ExpertRow(int32_t id) {
    const ExpertQueryTable* t = QueryDB::Expert();
    return t && id != 0 ? t->GetDataByID(id) : nullptr;
}
// The player's lock record of a tutorial's first unlock row, and that row.
const SystemLockState* LockRecord(ESystemLockType type, const SystemUnlockQueryRow** rowOut) {
    const SystemUnlockQueryTable* t = QueryDB::SystemUnlcok();
    const SystemUnlockQueryTable::Rows* rows = t ? t->GetSystemUnlocksByType(type) : nullptr;
    const SystemUnlockQueryRow* row = rows && !rows->empty() ? rows->front() : nullptr;
    // Written before the store is asked, so a caller gets the row even when the player has no
    // record for it and the function returns null.
    if (rowOut) *rowOut = row;
    if (!row || !DB::IsValid() || !DB::Char()) return nullptr;
    return DB::Char()->GetSystemLockData().Find(row->ID());
}
void SetText(engine::UIText* t, const std::string& s) { ShopCommon::SetText(t, s); }
// A frame later, so that the screen asking is not deleted under its own call.
engine::Routine LeaveStageScreens() {
    co_await engine::NextFrame{};
    // Tested after the wait, because the manager can go away during that frame.
    if (!UIManager::main) co_return;
    UIManager::main->SetStageUIPreDelete();
    UIManager::main->ExecutePreDeleteUI();
    UIManager::main->ReSetNowUI();
}
}  // namespace

// --- fan cell ---

ExtraScoreItem::ExtraScoreItem(engine::GameObject* cell) {
    // One cell carries two looks: e1023_3 for a seat without a fan and e1023_4 for a seat with
    // one. SetImage shows exactly one of them, while the playback methods drive both, so the
    // hidden look needs no separate handling.
    m_Empty = UIElement::Find(cell, "e1023_3");
    m_EmptySystem = UIElement::Get<engine::ParticleSystem>(cell, "e1023_3");
    m_Fan = UIElement::Find(cell, "e1023_4");
    m_FanAnimator = UIElement::Get<engine::Animator>(cell, "e1023_4");
    m_User = UIElement::Get<engine::Image>(cell, "e1023_4/scale_all/user_mask/user");
    const char* effects[3] = {"e1023_3/dot", "e1023_3/Particle System", "e1023_3/ring"};
    for (size_t i = 0; i < 3; ++i) m_Effects[i] = UIElement::Get<UIParticleSystem>(cell, effects[i]);
}

// A picture without a sprite counts as no fan, so an icon that did not load leaves the empty look
// in place of a blank portrait.
void ExtraScoreItem::SetImage(engine::Image* picture) {
    const bool has = picture && picture->sprite();
    UIElement::Show(m_Empty, !has);
    UIElement::Show(m_Fan, has);
    if (has && m_User) m_User->SetSprite(picture->sprite());
}

// For the animator, t is a share of the clip and not seconds: 0.33 puts it about a third of the
// way through.
void ExtraScoreItem::ToTime(float t) {
    for (auto& e : m_Effects)
        if (e) e->PlayAt(t);
    if (m_FanAnimator) m_FanAnimator->Play("ef_e1023_4", -1, t);
}

void ExtraScoreItem::Pause() {
    if (m_EmptySystem) m_EmptySystem->Pause();
    for (auto& e : m_Effects)
        if (e) e->Pause();
    // The animator is held by switching the component off, so Play has to switch it on again; a
    // Play call on a disabled animator would not move it.
    if (m_FanAnimator) m_FanAnimator->SetEnabled(false);
}

void ExtraScoreItem::Play() {
    if (m_EmptySystem) m_EmptySystem->Play();
    for (auto& e : m_Effects)
        if (e) e->Play();
    if (m_FanAnimator) m_FanAnimator->SetEnabled(true);
}

// --- screen ---

MainStagePerformanceUI::~MainStagePerformanceUI() {
    // The effect is instantiated without a parent and kept across scene loads, so it does not go
    // away with this screen's own objects and has to be destroyed here.
    if (m_Effect) engine::Destroy(m_Effect.get());
}

void MainStagePerformanceUI::FindChilds() {
    // A second pass would add the click listeners again, and one tap would then advance two
    // phases. It would also enter the same animators twice for pausing.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_TopScore = UIElement::Find(root, "screen/topscore");
    m_TotalText = UIElement::Get<engine::UIText>(root, "screen/topscore/topscore_txt01");
    m_SkipBtn = UIElement::Find(root, "screen/topscore/skip_btn");
    m_Bar = UIElement::Get<engine::Slider>(root, "screen/topscore/progress_score");
    for (size_t i = 0; i < 3; ++i)
        m_StarMarks[i] = UIElement::Find(root, engine::Format("screen/topscore/progress_score/star{0}_line/star", i + 1));
    m_Glow = UIElement::Find(root, "screen/topscore/progress_score/area_fill/e0004");
    // Indices 0 to 2 are the team's cards and 3 is the partner's; m_CardScores and m_NowCard use
    // the same order.
    for (size_t i = 0; i < 4; ++i) m_CardImages[i] = UIElement::Get<engine::Image>(root, engine::Format("screen/images/card0{0}", i + 1));
    for (size_t i = 0; i < 3; ++i) {
        m_FanImages[i] = UIElement::Get<engine::Image>(root, engine::Format("screen/images/fan0{0}", i + 1));
        m_FanBGs[i] = UIElement::Get<engine::Image>(root, engine::Format("screen/images/fan0{0}bg", i + 1));
    }
    m_PopAnimator = UIElement::Get<engine::Animator>(root, "screen/extrascore");
    m_PopText = UIElement::Get<engine::UIText>(root, "screen/extrascore/text");
    m_Bg = UIElement::Get<engine::Image>(root, "screen/images/bg");
    m_Touch = UIElement::Find(root, "screen/touch");
    // The touch mark is more than decoration: during a tutorial NextState accepts a tap in the
    // card phase only while this object is active.
    UIElement::Show(m_Touch, false);
    engine::Ref<MainStagePerformanceUI> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/topscore/skip_btn"))
        b->onClick.AddListener([self] { if (self) self->SkipPerformance(); });
    // The whole screen acts as a button, so a tap anywhere that nothing else takes moves the show
    // on.
    if (auto* b = UIElement::Get<engine::Button>(root, "screen"))
        b->onClick.AddListener([self] { if (self) self->NextState(); });
    Util::SetScreenSize("screen", transform());
    // Covers this screen's own children. The effect lives outside this hierarchy, so
    // OnEffectLoaded collects its animators and particles separately.
    CollectPausables(root);
}

void MainStagePerformanceUI::CollectPausables(engine::GameObject* root) {
    if (!root) return;
    std::vector<engine::Animator*> animators;
    // Inactive children are included, because parts such as the card animations are switched on
    // later and must still stop when Pause is called.
    root->GetComponentsInChildren<engine::Animator>(animators, true);
    for (engine::Animator* a : animators) m_Animators.emplace_back(a);
    std::vector<UIParticleSystem*> particles;
    root->GetComponentsInChildren<UIParticleSystem>(particles, true);
    for (UIParticleSystem* p : particles) m_UIParticleSystems.emplace_back(p);
}

bool MainStagePerformanceUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStagePerformanceUI.Init");
    if (UIManager::main) UIManager::main->HideAllUI(EUI::ui_mainstage_performance);
    SetMenuShow(false, false, false, false);
    FindChilds();
    // Needs the references from FindChilds, since it writes the score bar, the icons and the skip
    // button straight away.
    SetUp();
    return true;
}

void MainStagePerformanceUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void MainStagePerformanceUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("MainStagePerformanceUI.Refresh", static_cast<int32_t>(code));
    if (code != ERefresh::eER_UpdateLock) return;
    // SetUpNovice keeps the pointer to the lock record, so the record is read live here: the skip
    // button returns once the store marks the tutorial as executed. The pointer is set for event 0
    // only.
    if (m_SystemLockState && !m_SystemLockState->m_isLock && m_SystemLockState->m_isExecute) UIElement::Show(m_SkipBtn, true);
}

void MainStagePerformanceUI::OnBackKey() {
    ZY_HOTFIX("MainStagePerformanceUI.OnBackKey");
    // A running tutorial must be seen through, so the back key answers with a message and leaves
    // the phase untouched.
    if (m_ExecuteNovice) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_12002_ExecuteNovice));
        return;
    }
    SkipPerformance();
}

// Order matters here: thresholds before the first SetUIScore, the score input before Compute, and
// the tutorial set-up before LoadEffect starts the routine that leads into the phases.
void MainStagePerformanceUI::SetUp() {
    StageDB* s = Stage();
    m_Data = s ? s->m_NowSelecetMainMapStage : nullptr;
    m_StageData = s ? &s->m_StageData : nullptr;
    if (!m_Data || !m_StageData) {
        engine::Debug::LogWarning("MainStagePerformanceUI: no stage to perform");
        return;
    }
    m_1StarScore = m_Data->m_ScoreStar1;
    m_2StarScore = m_Data->m_ScoreStar2;
    m_3StarScore = m_Data->m_ScoreStar3;
    // Comes after the three thresholds are copied, because the bar position and the star marks are
    // derived from them.
    SetUIScore(0);
    const int32_t event = static_cast<int32_t>(m_Data->m_Event);
    m_IsSpecailEvent = event != 0;

    // A tutorial still to run hides the skip button.
    const ESystemLockType preType = event == 0 ? ESystemLockType::eSUT_NormalGame
                                    : event == 5 ? ESystemLockType::eSUT_MusicGame
                                                 : ESystemLockType::eSUT_None;
    // Events 0 and 5 name a tutorial in this choice; other events keep eSUT_None, and the button
    // stays as it is.
    if (preType != ESystemLockType::eSUT_None)
        if (const SystemLockState* r = LockRecord(preType, nullptr); r && !r->m_isLock && !r->m_isExecute)
            UIElement::Show(m_SkipBtn, false);

    // Every score part, before anything is shown.
    PerformanceScore::Input in;
    in.event = event;
    in.weights = {m_Data->m_Attr1Value, m_Data->m_Attr2Value, m_Data->m_Attr3Value, m_Data->m_Attr4Value};
    if (DB::IsValid() && DB::Char())
        for (int32_t k = 1; k <= 4; ++k)
            in.character[static_cast<size_t>(k - 1)] = DB::Char()->DisplayData().GetAttr(static_cast<EBaseAttrDataType>(k));
    const CardData* partner = PartnerCard(m_StageData);
    in.partner = AttrsOf(partner);
    in.cooperation = partner ? BuffDB::GetCooperationBuff(partner->ID) : PerformanceScore::Attrs{};
    const BuffDB* buffs = DB::IsValid() ? DB::Buff() : nullptr;
    // Three entries are pushed whatever the team's size, so that a card's score, picture and slot
    // share one index. An empty slot contributes zeros and an empty icon name.
    for (size_t i = 0; i < 3; ++i) {
        const CardData* card = i < m_StageData->m_CardIDs.size() ? CardByID(m_StageData->m_CardIDs[i]) : nullptr;
        PerformanceScore::TeamCard t;
        t.base = AttrsOf(card);
        // The buff depends on the stage, the card and its rarity; without the card's table row the
        // rarity is unknown and the buff stays at its default.
        if (buffs && card && card->data) t.buff = buffs->GetCardBuff(m_Data->ID(), card->ID, card->data->m_RareType);
        in.team.push_back(t);
        ShopCommon::LoadIcon(IALoader, m_CardImages[i].get(), CardIcon(card));
    }
    ShopCommon::LoadIcon(IALoader, m_CardImages[3].get(), CardIcon(partner));
    in.abilityList = m_Data->m_AbilityList;
    in.personalityList = m_Data->m_PersonalityList;
    in.perfectScore = m_Data->m_PerfectScore;
    in.normalScore = m_Data->m_NormalScore;
    size_t fan = 0;
    for (int32_t id : m_StageData->m_ExpertsID) {
        const ZyExpertQueryRow* e = ExpertRow(id);
        // Ids without a row add nothing to the coverage. Those with one all count for the score,
        // but there are pictures for the first three only: with five valid experts, five enter
        // in.experts and three icons are loaded.
        if (!e) continue;
        PerformanceScore::ExpertCover c;
        c.abilities = {static_cast<int32_t>(e->m_Ability1), static_cast<int32_t>(e->m_Ability2), static_cast<int32_t>(e->m_Ability3)};
        c.personalities = {static_cast<int32_t>(e->m_Personality1), static_cast<int32_t>(e->m_Personality2),
                           static_cast<int32_t>(e->m_Personality3), static_cast<int32_t>(e->m_Personality4),
                           static_cast<int32_t>(e->m_Personality5), static_cast<int32_t>(e->m_Personality6)};
        in.experts.push_back(c);
        if (fan < 3) {
            ShopCommon::LoadIcon(IALoader, m_FanImages[fan].get(), e->m_Icon);
            ShopCommon::LoadIcon(IALoader, m_FanBGs[fan].get(), e->m_BGIcon);
            ++fan;
        }
    }
    // From here the parts are fixed. The phases read these members and never recompute them, so
    // what is counted up on screen matches what End sends.
    const PerformanceScore::Result r = PerformanceScore::Compute(in);
    m_CharacterScore = r.character;
    m_CardScores = r.cardScores;
    m_CardScore = r.card;
    m_FanScore = r.fans;
    m_AbilityType = r.abilityType;
    m_PersonalityType = r.personalityType;

    // Under the special rule the score bar stays hidden until StartSpecialEvent shows it, reset to
    // 0.
    UIElement::Show(m_TopScore, !PerformanceScore::UsesSpecialRule(event));
    // Borrows the backdrop sprite of the team screen if that is still loaded; otherwise the
    // prefab's own picture stays.
    if (MainMenu* team = UIManager::GetUI<MainMenu>(EUI::ui_mainstage))
        if (auto* bg = UIElement::Get<engine::Image>(team->gameObject(), "screen/bg"); bg && m_Bg) m_Bg->SetSprite(bg->sprite());
    Util::SetEffectViewport(true);
    // Has to run before the show starts, because the phases read m_ExecuteNovice to decide whether
    // taps count and whether hints open.
    SetUpNovice();
    StartRoutine(LoadEffect());
}

void MainStagePerformanceUI::SetUpNovice() {
    const int32_t event = static_cast<int32_t>(m_Data->m_Event);
    auto pending = [](const SystemLockState* r) { return r && !r->m_isLock && !r->m_isExecute; };
    if (event == 0) {
        // The normal tutorial is tried before the fans one and the loop stops at the first that is
        // pending, so one show runs at most one of them.
        for (ESystemLockType type : {ESystemLockType::eSUT_NormalGame, ESystemLockType::eSUT_NormalGameFans}) {
            const SystemUnlockQueryRow* row = nullptr;
            const SystemLockState* r = LockRecord(type, &row);
            if (!pending(r)) continue;
            m_SystemLockState = r;
            m_NoviceRow = row;
            // CheckNoviceHint compares this type with the step number, so that the hints of one
            // tutorial do not appear during the other.
            m_ExecuteNoviceType = static_cast<int32_t>(type);
            m_ExecuteNovice = true;
            UIElement::Show(m_SkipBtn, false);
            engine::Ref<MainStagePerformanceUI> self(this);
            // The window loads in the background and the show does not wait for it. Both the
            // screen and this callback may outlive each other, hence the test of self before
            // anything is stored.
            UIManager::LoadWindowUI<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [self, row](ZyUI::WindowNoviceTeaching* w) {
                if (!self) return;
                self->m_WindowNoviceTeaching = w;
                w->State(row);
                // Ties the hint to the show: opening one freezes animations and count-ups, closing
                // it lets them go on.
                w->AddOnSetHint([self] { if (self) self->Pause(); });
                w->AddOnCloseHint([self] { if (self) self->Resume(); });
            });
            break;
        }
    } else if (event == 5 || event == 6) {
        const SystemLockState* r = LockRecord(event == 5 ? ESystemLockType::eSUT_MusicGame : ESystemLockType::eSUT_BulletGame, nullptr);
        // Mini-game stages set the flag alone, without a teaching window here; it makes the back
        // key refuse to skip.
        m_ExecuteNovice = pending(r);
    }
}

engine::Routine MainStagePerformanceUI::LoadEffect() {
    // The screen can be closed while the effect is loading. The weak look at self after the wait
    // keeps the routine from touching members of a destroyed screen.
    engine::Ref<MainStagePerformanceUI> self(this);
    ILoadAdapter* loader = IALoader ? IALoader : ResourceLoader::Adapter();
    if (!loader) co_return;
    IAsyncRequestLoad* request = loader->AsyncRequestLoad(false);
    request->AddEffect(MainPerformance);
    engine::WaitUntil loaded([request] { return request->IsReady(); });
    co_await loaded;
    if (!self) co_return;
    auto tpl = loader->FetchEffect(MainPerformance);
    if (!tpl) {
        engine::Debug::LogWarning("MainStagePerformanceUI: no effect template \"mainstage_performance\"");
        // A missing template does not stop the show. The phases run with a null effect, the waits
        // keep their preset durations, and scores still count up and get sent.
        OnEffectLoaded(nullptr);
        co_return;
    }
    OnEffectLoaded(tpl->Instantiate(nullptr));
}

void MainStagePerformanceUI::OnEffectLoaded(engine::GameObject* effect) {
    m_Effect = effect;
    if (effect) {
        if (auto* t = effect->transform()) t->SetPosition({0, 0, 0});
        // In the screens' scene: at the screen's sorting order it then draws over the screen,
        // not under its backdrop. The screen still destroys it with itself.
        engine::DontDestroyOnLoad(effect);
        auto* canvas = UIElement::Get<engine::Canvas>(effect, "Canvus");
        auto* own = gameObject() ? gameObject()->GetComponent<engine::Canvas>() : nullptr;
        if (canvas && own) canvas->SetSortingOrder(own->sortingOrder());
        if (const StageTextQueryTable* st = QueryDB::StageText())
            if (const auto* row = st->GetDataByID(m_Data->m_StageNameID))
                SetText(UIElement::Get<engine::UIText>(effect, "Canvus/e1002_B/showstart/title"), row->m_Content);
        int32_t a1 = 0, a2 = 0;
        // Fills a1 and a2 with the stage's two leading attributes, whose icons are shown on the
        // opening title.
        m_Data->GetMax2Attr(a1, a2);
        ShopCommon::LoadIcon(IALoader, UIElement::Get<engine::Image>(effect, "Canvus/e1002_B/showstart/main_type/type1"),
                             Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(a1)));
        ShopCommon::LoadIcon(IALoader, UIElement::Get<engine::Image>(effect, "Canvus/e1002_B/showstart/main_type/type2"),
                             Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(a2)));
        SetText(UIElement::Get<engine::UIText>(effect, "Canvus/e1005/BG/Text01"),
                engine::Format(Util::GetTextIndex(ETextIndex::eTI_2112_SelfPopularity), m_CharacterScore));
        if (engine::Animator* main = effect->GetComponent<engine::Animator>()) {
            for (const auto& clip : main->animationClips()) {
                if (!clip) continue;
                const std::string& n = clip->name();
                // The real clip length replaces the preset duration, so that each timed wait ends
                // together with its animation. A clip that is not found leaves the preset in
                // force.
                if (n == BeginAnimationName) BeginAnimationTime = clip->length();
                else if (n == CharScoreAnimationName) CharScoreAnimationTime = clip->length();
                else if (n == SpecialEventAnimationName) SpecialEventAnimationTime = clip->length();
                else if (n == PreCardAnimationName) PreCardAnimationTime = clip->length();
                else if (n == FansAnimationName) FansAnimationTime = clip->length();
            }
        }
        // Only cells that exist are added, so the list can be shorter than three; code using it
        // goes by its size.
        for (int i = 1; i <= 3; ++i)
            if (engine::GameObject* cell = UIElement::Find(effect, engine::Format("Canvus/fan/fan{0}", i)))
                m_ExtraList.push_back(std::make_unique<ExtraScoreItem>(cell));
        CollectPausables(effect);
        if (!m_Data->m_BackGround.empty() && m_Bg)
            if (auto* bg = UIElement::Get<engine::Image>(effect, "bg")) bg->SetSprite(m_Bg->sprite());
        const bool special = PerformanceScore::UsesSpecialRule(static_cast<int32_t>(m_Data->m_Event));
        UIElement::Show(UIElement::Find(effect, "e1018"), !special);
        // The rare card fills the view's height: its sprite (100 pixels a unit) against twice the orthographic size.
        auto* rare = UIElement::Get<engine::SpriteRenderer>(effect, "e1012/e1012_25");
        engine::GameObject* rareRoot = UIElement::Find(effect, "e1012");
        if (engine::Camera* cam = engine::Camera::main(); cam && rare && rare->sprite() && rareRoot && rareRoot->transform()) {
            const float h = rare->sprite()->rect().height / 100.0f;
            if (h > 0) {
                // A sprite 1000 pixels high is 10 units; with an orthographic size of 6 the view
                // is 12 units high, so k = 12 / 10 = 1.2. The same factor on x and y keeps the
                // picture's proportions.
                const float k = 2.0f * cam->orthographicSize() / h;
                rareRoot->transform()->SetLocalScale({k, k, 1.0f});
            }
        }
    }
    if (PerformanceScore::UsesSpecialRule(static_cast<int32_t>(m_Data->m_Event))) {
        // Entering at the end of the character phase skips the opening and the character count, so
        // NextState goes straight to the mini-game.
        m_State = EPerformanceState::ePS_CharacterEnd;
        NextState();
    } else {
        m_StartBegin = StartRoutine(StartBegin());
    }
}

// --- helpers ---

void MainStagePerformanceUI::PlayMain(const char* state, float normalizedTime) {
    // Does nothing without an effect or controller, so phases can call it freely. A normalizedTime
    // of 1 jumps to the last frame, which is how taps cut an animation short.
    engine::Animator* a = m_Effect ? m_Effect->GetComponent<engine::Animator>() : nullptr;
    if (a && a->hasController()) a->Play(state, 0, normalizedTime);
}

bool MainStagePerformanceUI::MainAtEnd() const {
    engine::Animator* a = m_Effect ? m_Effect->GetComponent<engine::Animator>() : nullptr;
    // No animator counts as finished. Otherwise a tap in the card phase would wait for an
    // animation that does not exist and the show would never move on.
    if (!a || !a->hasController()) return true;
    return a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
}

void MainStagePerformanceUI::Pop(int32_t value) {
    SetText(m_PopText.get(), "+" + std::to_string(value));
    // Played from time 0, so a pop that follows another one closely starts over instead of
    // continuing the old one.
    if (m_PopAnimator && m_PopAnimator->hasController()) m_PopAnimator->Play(ExtreScoreAnimationName, 0, 0.0f);
}

void MainStagePerformanceUI::Tap(bool on) { UIElement::Show(m_Touch, on); }

void MainStagePerformanceUI::StopRoutines() {
    // Every routine handle of the phases belongs in this list. One left out would keep running
    // after EndPerformance and could still change m_State or the shown score.
    for (engine::RoutineHandle* h : {&m_StartBegin, &m_StartCharacterScore, &m_StartCardScore, &m_StartFansScore,
                                     &m_LastFansScore, &m_SpecialEvent, &m_EventScore, &m_PreCard, &m_Hold, &m_Hint})
        if (*h) StopRoutine(*h);
}

// Score shown once cards 0 to upTo are counted; -1 gives the value before the first card. With
// character 1000, event 200 and cards 300 and 400, CardTotal(-1) is 1200 and CardTotal(1) is 1900.
int32_t MainStagePerformanceUI::CardTotal(int32_t upTo) const {
    int32_t t = WrapInt::Add(m_CharacterScore, m_SpecialEventScore);
    for (int32_t i = 0; i <= upTo && i < 4; ++i) t = WrapInt::Add(t, m_CardScores[static_cast<size_t>(i)]);
    return t;
}

// Ids must have a table row to count, so a list of nothing but unknown ids skips the fan phase
// just as an empty list does.
bool MainStagePerformanceUI::HasExperts() const {
    if (!m_StageData) return false;
    return std::any_of(m_StageData->m_ExpertsID.begin(), m_StageData->m_ExpertsID.end(), [](int32_t id) { return ExpertRow(id) != nullptr; });
}

// The number, the bar, the stars and the glow are all set here from one value, so they cannot
// drift apart during a count-up.
void MainStagePerformanceUI::SetUIScore(float x) {
    m_ShownScore = x;
    // The fraction is cut off, not rounded: 1234.9 shows as 1234. That is why each count-up ends
    // with a call that passes the exact final value.
    SetText(m_TotalText.get(), std::to_string(static_cast<int64_t>(x)));
    const float v = PerformanceScore::BarValue(x, m_1StarScore, m_2StarScore, m_3StarScore);
    // Set without notifying, so that moving the bar by code does not fire its change listeners.
    if (m_Bar) m_Bar->SetValueWithoutNotify(v);
    const int32_t thresholds[3] = {m_1StarScore, m_2StarScore, m_3StarScore};
    for (size_t i = 0; i < 3; ++i) UIElement::Show(m_StarMarks[i], PerformanceScore::StarShown(x, thresholds[i]));
    if (m_Glow)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(m_Glow->transform())) {
            // Uses the value the slider really holds, which keeps the glow at the visible end of
            // the bar; without a bar it falls back to the computed one.
            const auto p = PerformanceScore::GlowPosition(m_Bar ? m_Bar->value() : v);
            rt->SetAnchoredPosition({p[0], p[1]});
        }
}

// Handed to the bullet-screen game as its callback for a running score. The bar then shows the
// event's score alone, without the character part.
void MainStagePerformanceUI::SetSpecialEventScore(int32_t score) {
    ZY_HOTFIX("MainStagePerformanceUI.SetSpecialEventScore", score);
    m_SpecialEventScore = score;
    SetUIScore(static_cast<float>(score));
}

void MainStagePerformanceUI::CloseBGEffect() {
    if (m_Effect) UIElement::Show(UIElement::Find(m_Effect.get(), "e1018"), false);
}

// --- pause ---

void MainStagePerformanceUI::Pause() {
    ZY_HOTFIX("MainStagePerformanceUI.Pause");
    // Stops the routines as well: StoppableWaitForSeconds watches this flag, and the count-up
    // loops keep drawing but add no time while it is set.
    m_IsPause = true;
    if (m_SpecialEventUI) m_SpecialEventUI->Pause();
    // Records just what was running and is stopped here, so Resume does not start parts that were
    // already off. A second Pause finds them stopped and adds nothing.
    for (auto& a : m_Animators)
        if (a && a->enabled()) {
            a->SetEnabled(false);
            m_PausedAnimators.push_back(a);
        }
    for (auto& p : m_UIParticleSystems)
        if (p && !p->m_IsPause) {
            p->Pause();
            m_PausedUIParticleSystems.push_back(p);
        }
}

void MainStagePerformanceUI::Resume() {
    ZY_HOTFIX("MainStagePerformanceUI.Resume");
    m_IsPause = false;
    if (m_SpecialEventUI) m_SpecialEventUI->Resume();
    // While the fan effect is held in its middle, closing a hint must not restart it. The lists
    // are kept for the Resume that NextState makes after clearing m_FanEffectPause.
    if (m_State == EPerformanceState::ePS_FansStart && m_FanEffectPause) return;
    for (auto& a : m_PausedAnimators)
        if (a) a->SetEnabled(true);
    for (auto& p : m_PausedUIParticleSystems)
        if (p) p->Play();
    m_PausedAnimators.clear();
    m_PausedUIParticleSystems.clear();
}

// --- the phases ---

engine::Routine MainStagePerformanceUI::StartBegin() {
    // Set before the animation starts, so a tap during the opening already finds the right case in
    // NextState.
    m_State = EPerformanceState::ePS_Begin;
    PlayMain(BeginAnimationName);
    co_await StoppableWaitForSeconds(BeginAnimationTime, &m_IsPause);
    NextState();
}

engine::Routine MainStagePerformanceUI::StartCharacterScore() {
    m_State = EPerformanceState::ePS_CharacterStart;
    PlayMain(CharScoreAnimationName);
    // Ends half a second before the clip does; the pop-up appears then and the next wait covers
    // the rest.
    co_await StoppableWaitForSeconds(CharScoreAnimationTime - 0.5f, &m_IsPause);
    Pop(m_CharacterScore);
    co_await engine::WaitForSeconds(0.5f);
    co_await CheckNoviceHint(1);
    float t = 0;
    // Shows t times the score, so for a score of 8000 the text reads 4000 at t = 0.5. Time is
    // added only while not paused.
    while (t <= SCORE_TIME) {
        SetUIScore(t * static_cast<float>(m_CharacterScore));
        if (!m_IsPause) t += SCORE_SPEED * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The last step of the loop rarely lands on the exact end, so the final number is set
    // outright.
    SetUIScore(static_cast<float>(m_CharacterScore));
    co_await engine::WaitForSeconds(0.5f);
    Tap(true);
    // No call to NextState here: the show rests on the finished character score until the player
    // taps.
    m_State = EPerformanceState::ePS_CharacterEnd;
}

engine::Routine MainStagePerformanceUI::StartSpecialEvent() {
    m_State = EPerformanceState::ePS_SpecialEventStart;
    PlayMain(SpecialEventAnimationName);
    co_await StoppableWaitForSeconds(SpecialEventAnimationTime, &m_IsPause);
    if (PerformanceScore::UsesSpecialRule(static_cast<int32_t>(m_Data->m_Event))) {
        // Reset before the bar is shown, so it appears empty when the mini-game begins.
        SetUIScore(0);
        UIElement::Show(m_TopScore, true);
    }
    OpenSpecialEvent();
}

void MainStagePerformanceUI::OpenSpecialEvent() {
    const int32_t event = static_cast<int32_t>(m_Data->m_Event);
    const std::optional<EUI> eui = MiniGameService::ScreenOf(event);
    if (!eui) {
        // No mini-game of that event: rather than wait in this phase for a score that
        // never comes, the event scores 0 and the show goes on.
        engine::Debug::LogWarning(engine::Format("MainStagePerformanceUI: stage {0} names event {1}, which has no mini-game",
                                                 m_Data->ID(), event));
        EndSpecialEvent(0);
        return;
    }
    if (!engine::TypeRegistry::Find(MiniGameService::ClassOf(event))) {
        // That mini-game is not built: its event scores 0 and the show goes on.
        engine::Debug::LogWarning(engine::Format("MainStagePerformanceUI: the mini-game screen {0} is not built",
                                                 MiniGameService::ClassOf(event)));
        EndSpecialEvent(0);
        return;
    }
    engine::Ref<MainStagePerformanceUI> self(this);
    // Screens under the special rule are loaded without being pushed, so PushSpecialEvent can hand
    // over their inputs first. The others are pushed as soon as they load.
    const bool later = PerformanceScore::UsesSpecialRule(event);
    UIManager::LoadUI<ZyUI::UI>(*eui, !later, [self, later](ZyUI::UI* ui) {
        if (self) self->PushSpecialEvent(ui, !later);
    });
}

void MainStagePerformanceUI::PushSpecialEvent(ZyUI::UI* ui, bool pushed) {
    auto* game = dynamic_cast<ISpecialEventUI*>(ui);
    if (!game) {
        // The mini-game's screen is not built: its score counts 0 and the show goes on.
        engine::Debug::LogWarning(engine::Format("MainStagePerformanceUI: \"{0}\" is no mini-game screen",
                                            ui && ui->gameObject() ? ui->gameObject()->name() : std::string()));
        if (ui && UIManager::main) UIManager::main->DestroyUI(ui->gameObject()->name());
        EndSpecialEvent(0);
        return;
    }
    // Kept so that Pause and Resume reach the mini-game and End can destroy it.
    m_SpecialEventUI = game;
    if (pushed) return;
    const int32_t event = static_cast<int32_t>(m_Data->m_Event);
    engine::Ref<MainStagePerformanceUI> self(this);
    if (event == 5) {
        // The music game receives the total of the ordinary parts under the rule of event 0, with
        // 0 for the event itself, and reports back only that it has ended.
        MiniGameService::SetMusicInputs.Call(ui, PerformanceScore::Total(0, m_CharacterScore, 0, m_CardScore, m_FanScore),
                                        [self] { if (self) self->EndPerformance(); });
    } else {
        // This game gets three ways back: one for the score while it runs, one for the final score
        // and one that ends the whole show. Each callback tests self, as the game may call after
        // this screen is gone.
        MiniGameService::SetBulletScreenInputs.Call(
            ui, m_Data, WrapInt::Add(m_CharacterScore, m_CardScore),
            [self](int32_t s) { if (self) self->SetSpecialEventScore(s); },
            [self](int32_t s) { if (self) self->EndSpecialEvent(s); }, [self] { if (self) self->EndPerformance(); });
    }
    // Comes last, so the game has its inputs and callbacks before its screen goes on show.
    UIManager::SetUI(ui);
}

void MainStagePerformanceUI::StartSpecialEventScore() {
    m_EventScore = StartRoutine(SpecialEventScore());
}

engine::Routine MainStagePerformanceUI::SpecialEventScore() {
    const bool special = PerformanceScore::UsesSpecialRule(static_cast<int32_t>(m_Data->m_Event));
    float t = 0;
    while (t <= SCORE_TIME) {
        // Adds the event's score on top of the character's: 1000 and 500 show 1250 at t = 0.5.
        // Under the special rule the loop only passes the time, since the bar already holds the
        // event's score.
        if (!special) SetUIScore(static_cast<float>(m_CharacterScore) + static_cast<float>(m_SpecialEventScore) * t);
        if (!m_IsPause) t += SCORE_SPEED * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    m_State = EPerformanceState::ePS_SpecialEventEnd;
    NextState();
}

// A bridge between phases that needs no tap. Taps made meanwhile fall into the default case of
// NextState and are ignored.
engine::Routine MainStagePerformanceUI::PreCardTime() {
    m_State = EPerformanceState::ePS_PreCardStart;
    PlayMain(PreCardAnimationName);
    co_await StoppableWaitForSeconds(PreCardAnimationTime, &m_IsPause);
    m_State = EPerformanceState::ePS_PreCardEnd;
    NextState();
}

void MainStagePerformanceUI::PlayCardAnimation() {
    const size_t i = static_cast<size_t>(m_NowCard);
    // Slots 0 to 2 come from the team and slot 3 from the partner. A team shorter than three gives
    // null, and the slot still plays with an empty text.
    const CardData* card = i < 3 ? (i < m_StageData->m_CardIDs.size() ? CardByID(m_StageData->m_CardIDs[i]) : nullptr)
                                 : PartnerCard(m_StageData);
    const ZyCardQueryRow* row = card ? card->data : nullptr;
    // Remembered beyond this call, because a later tap has to jump the same set of animations to
    // its end.
    m_RareSet = row && (static_cast<int32_t>(row->m_RareType) > 3 || row->m_CharTypeNum == 98);
    engine::GameObject* fx = m_Effect.get();
    if (!fx) return;
    const bool partner = m_NowCard == 3;
    engine::Image* picture = m_CardImages[i].get();
    const char* textAnim = m_RareSet ? "Canvus/e1013" : "Canvus/e1010";
    SetText(UIElement::Get<engine::UIText>(fx, engine::Format("{0}/txt", textAnim)), row ? row->m_MsgStr : std::string());
    UIElement::Show(UIElement::Find(fx, engine::Format("{0}/support", textAnim)), partner);
    if (m_RareSet) {
        // The rare set draws the card with sprite renderers, whereas the ordinary set shows it as
        // a texture on a mesh plane, so the picture is passed in two different ways.
        for (const char* p : {"e1012", "e1012/e1012_25"})
            if (auto* s = UIElement::Get<engine::SpriteRenderer>(fx, p); s && picture) s->SetSprite(picture->sprite());
        PlayMain(SRCardAnimationName);
    } else {
        if (auto* mr = UIElement::Get<engine::MeshRenderer>(fx, "e1009_B/Plane"); mr && picture && picture->sprite())
            if (auto m = mr->material()) m->SetTexture("_MainTex", picture->sprite()->texture());
        PlayMain(NRCardAnimationName);
    }
    // These objects are used again for later cards and may still stand on their last frame.
    // Activating, enabling and replaying the current state from 0 makes the next card start
    // afresh.
    for (const char* p : {m_RareSet ? "e1012" : "e1009_B", textAnim})
        if (auto* a = UIElement::Get<engine::Animator>(fx, p)) {
            a->gameObject()->SetActive(true);
            a->SetEnabled(true);
            if (a->hasController()) a->Play(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0.0f);
        }
}

engine::Routine MainStagePerformanceUI::StartCardScore() {
    m_State = EPerformanceState::ePS_CardStart;
    PlayCardAnimation();
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    Pop(m_CardScores[static_cast<size_t>(m_NowCard)]);
    if (m_NowCard == 0) {
        co_await engine::WaitForSeconds(0.5f);
        co_await CheckNoviceHint(2);
    }
    // For the first card this is CardTotal(-1), the character's score plus the event's, so the
    // count goes on from the number already shown.
    const float before = static_cast<float>(CardTotal(m_NowCard - 1));
    const float score = static_cast<float>(m_CardScores[static_cast<size_t>(m_NowCard)]);
    float t = 0;
    while (t <= SCORE_TIME2) {
        // Dividing by SCORE_TIME2 makes the card's score complete when the time is up: from 1200
        // with a card of 300, half the time shows 1350.
        SetUIScore(before + score * t / SCORE_TIME2);
        if (!m_IsPause) t += SCORE_SPEED * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    SetUIScore(static_cast<float>(CardTotal(m_NowCard)));
    // Shown before the hints below, because during a tutorial NextState ignores taps in this phase
    // while the touch mark is hidden.
    Tap(true);
    if (m_NowCard == 0) co_await CheckNoviceHint(3);
    if (m_NowCard == 3) co_await CheckNoviceHint(4);
    co_await engine::WaitForSeconds(0.5f);
    Tap(true);
}

void MainStagePerformanceUI::SetFansAnimation() {
    engine::GameObject* fx = m_Effect.get();
    const size_t experts = m_StageData ? m_StageData->m_ExpertsID.size() : 0;
    // Cells without an expert get null, which switches them to the empty look.
    for (size_t i = 0; i < m_ExtraList.size(); ++i)
        m_ExtraList[i]->SetImage(i < experts && i < 3 ? m_FanImages[i].get() : nullptr);
    if (!fx) return;
    // The fan text group is drawn by the effect's canvas.
    engine::GameObject* group = UIElement::Find(fx, FanTextGroup);
    // Hidden while its lines are filled and shown again at the end, so the texts of the prefab do
    // not flash up.
    UIElement::Show(group, false);
    UIElement::Show(UIElement::Find(group, "txt_add"), false);
    struct Entry {
        int32_t id, kind;
        bool covered;
    };
    // Three lines at most, abilities before personalities: with two abilities and two
    // personalities, the second personality is left out. The kind, 2 or 3, is what the attribute
    // table needs to look up the name.
    std::vector<Entry> lines;
    auto covered = [](const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    for (int32_t a : m_Data->m_AbilityList)
        if (lines.size() < 3) lines.push_back({a, 2, covered(m_AbilityType, a)});
    for (int32_t p : m_Data->m_PersonalityList)
        if (lines.size() < 3) lines.push_back({p, 3, covered(m_PersonalityType, p)});
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* line = UIElement::Find(group, engine::Format("txt_attr{0}", i + 1));
        UIElement::Show(line, i < lines.size());
        if (i >= lines.size()) continue;
        std::string name;
        if (const AllAttrQueryTable* t = QueryDB::AllAttr()) name = t->GetAttrTxtByTypeID(static_cast<EAllAttrType>(lines[i].kind), lines[i].id);
        SetText(line ? line->GetComponent<engine::UIText>() : nullptr, name);
        // The mark appears on a demand that none of the chosen fans covers.
        UIElement::Show(UIElement::Find(line, "fail"), !lines[i].covered);
    }
    SetText(UIElement::Get<engine::UIText>(group, "txt_add"), "+" + std::to_string(m_FanScore));
    UIElement::Show(group, true);
}

engine::Routine MainStagePerformanceUI::StartFansScore() {
    m_State = EPerformanceState::ePS_FansStart;
    // Keeps a further tap in ePS_CardEnd from starting the fan phase twice.
    m_FansStarted = true;
    SetFansAnimation();
    PlayMain(FansAnimationName);
    co_await engine::WaitForSeconds(0.45f);
    // The hold is a routine of its own, because a tap that comes early stops this one and starts
    // the hold directly.
    m_Hold = StartRoutine(PauseFanEffect());
}

// Freezes the fan effect at its halfway pose until the player taps. It serves both the normal run
// and an early tap, so it sets the pose itself instead of relying on how far the clip has come.
engine::Routine MainStagePerformanceUI::PauseFanEffect() {
    m_FanEffectPause = true;
    Tap(true);
    co_await engine::NextFrame{};
    PlayMain(FansAnimationName, 0.5f);
    if (m_Effect)
        if (auto* a = UIElement::Get<engine::Animator>(m_Effect.get(), "Canvus/fan/e1023_2"); a && a->hasController())
            a->Play("ef_e1023_2", 0, 0.5f);
    for (auto& c : m_ExtraList) c->ToTime(0.33f);
    // Gives the animators a frame to take the pose just set; switched off at once, they would stay
    // on the old one.
    co_await engine::NextFrame{};
    if (m_Effect) {
        if (auto* a = m_Effect->GetComponent<engine::Animator>()) a->SetEnabled(false);
        if (auto* a = UIElement::Get<engine::Animator>(m_Effect.get(), "Canvus/fan/e1023_2")) a->SetEnabled(false);
    }
    for (auto& c : m_ExtraList) c->Pause();
    if (m_ExecuteNovice && !m_ExecuteFansNovice1) co_await CheckNoviceHint(5);
}

engine::Routine MainStagePerformanceUI::ShowFanScore() {
    // The effect was held at half of its clip, so the count-up lasts as long as the remaining
    // half: a clip of 3 seconds gives 1.5.
    const float T = FansAnimationTime * 0.5f;
    const float before = static_cast<float>(PerformanceScore::Total(0, m_CharacterScore, m_SpecialEventScore, m_CardScore, 0));
    float t = 0;
    while (t <= T) {
        // The test for T covers a clip time of zero, where the division would not give a usable
        // number.
        SetUIScore(before + (T > 0 ? static_cast<float>(m_FanScore) * t / T : 0.0f));
        if (!m_IsPause) t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    SetUIScore(static_cast<float>(PerformanceScore::Total(0, m_CharacterScore, m_SpecialEventScore, m_CardScore, m_FanScore)));
    // What a tap during the count-up does, without stopping this routine from inside.
    m_State = EPerformanceState::ePS_FansEnd;
    NextState();
}

engine::Routine MainStagePerformanceUI::FansNoviceStep() {
    // Lets the pop-up be seen for half a second before the hint covers the show.
    co_await StoppableWaitForSeconds(0.5f, &m_IsPause);
    co_await CheckNoviceHint(6);
}

// Step 5 has its own flag and any other step reads the flag of step 6. Without a running tutorial
// every step counts as done, so taps are free.
bool MainStagePerformanceUI::IsNoviceDone(int step) const {
    if (!m_ExecuteNovice) return true;
    return step == 5 ? m_ExecuteFansNovice1 : m_ExecuteFansNovice;
}

engine::Routine MainStagePerformanceUI::CheckNoviceHint(int step) {
    if (!m_ExecuteNovice) co_return;
    const bool fans = step >= 5;
    // Steps 1 to 4 belong to the normal tutorial, 5 and 6 to the fans one. A step of the tutorial
    // that is not running returns at once, so the phases can ask without checking first.
    if (fans != (m_ExecuteNoviceType == static_cast<int32_t>(ESystemLockType::eSUT_NormalGameFans))) co_return;
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    const int32_t sendID = m_NoviceRow ? m_NoviceRow->ID() : 0;
    m_HintDone = step;
    if (w) {
        struct Hint {
            ETextIndex text;
            engine::Vector2 offset;
            int32_t bubble;
        };
        static const Hint hints[6] = {
            {ETextIndex::eTI_43451_NoviceNormalStageState1, {-225, -170}, 1},
            {ETextIndex::eTI_43453_NoviceNormalStageState3, {-225, -320}, 2},
            {ETextIndex::eTI_43452_NoviceNormalStageState2, {-200, -170}, 2},
            {ETextIndex::eTI_43454_NoviceNormalStageState4, {-245, 185}, 2},
            {ETextIndex::eTI_43501_NoviceNormalStageState9, {0, 600}, 2},
            {ETextIndex::eTI_43502_NoviceNormalStageState10, {0, 600}, 2},
        };
        // Steps count from 1 and the table from 0, so a step outside 1 to 6 would read past it.
        const Hint& h = hints[step - 1];
        engine::GameObject* target = nullptr;
        // The hint points at what the player has just seen: the pop-up, the first star, the
        // partner's support mark in whichever card set is active, or the first fan line.
        if (step <= 2 || step == 6) target = m_PopText ? m_PopText->gameObject() : nullptr;
        else if (step == 3) target = m_StarMarks[0].get();
        else if (step == 4 && m_Effect)
            for (const char* p : {"Canvus/e1013/support", "Canvus/e1010/support"})
                if (engine::GameObject* g = UIElement::Find(m_Effect.get(), p); g && g->activeInHierarchy()) {
                    target = g;
                    break;
                }
        if (step == 5 && m_Effect) target = UIElement::Find(UIElement::Find(m_Effect.get(), FanTextGroup), "txt_attr1");
        // Step 4 explains the partner's mark, so without a visible one no hint opens. Other steps
        // still show their text without a target.
        if (step != 4 || target) {
            if (step <= 4 && target) w->SetTextHint(Util::GetTextIndex(h.text), 0, h.bubble, 1, target, h.offset);
            else w->SetTextHint(Util::GetTextIndex(h.text), 0, h.bubble, 1, h.offset);
            if (target) w->SetEffectHint(target, step == 4 ? engine::Vector2{-20, 12} : engine::Vector2{0, 0}, false, ENoviceEffect::eNE_E0009);
            engine::Ref<ZyUI::WindowNoviceTeaching> ref(w);
            // A named awaitable: GCC 12 destroyed this temporary twice, so the hint
            // window's handle was released once too often and freed while held.
            engine::WaitUntil closed([ref] { return !ref || !ref->IsActive(); });
            co_await closed;
        }
    }
    // Sent at the step that completes each tutorial on the server: 4 for the normal one and 5 for
    // the fans one, where step 6 is still to come. It is sent even if the teaching window was not
    // there.
    if (step == 4 || step == 5) SendData::ExecuteNoviceTeach(sendID);
    // Set only after the hint has closed, since NextState holds back taps in the fan phase until
    // then.
    if (step == 5) m_ExecuteFansNovice1 = true;
    if (step == 6) m_ExecuteFansNovice = true;
}

// --- taps ---

void MainStagePerformanceUI::NextState() {
    ZY_HOTFIX("MainStagePerformanceUI.NextState");
    // A tap during a phase finishes it at once, and a tap after it starts the next one. Each case
    // therefore stops the running routine before it writes the final score, or the routine would
    // overwrite it on the next frame.
    switch (m_State) {
    case EPerformanceState::ePS_Begin:
        Tap(false);
        PlayMain(BeginAnimationName, 1.0f);
        if (m_StartBegin) StopRoutine(m_StartBegin);
        m_StartCharacterScore = StartRoutine(StartCharacterScore());
        break;
    case EPerformanceState::ePS_CharacterStart:
        // With a tutorial the count must run to its end, because the hint is opened from inside
        // that routine and stopping it would lose the hint.
        if (m_ExecuteNovice) break;
        PlayMain(CharScoreAnimationName, 1.0f);
        Tap(true);
        if (m_StartCharacterScore) StopRoutine(m_StartCharacterScore);
        SetUIScore(static_cast<float>(m_CharacterScore));
        m_State = EPerformanceState::ePS_CharacterEnd;
        break;
    case EPerformanceState::ePS_CharacterEnd:
        Tap(false);
        if (m_IsSpecailEvent) m_SpecialEvent = StartRoutine(StartSpecialEvent());
        else m_PreCard = StartRoutine(PreCardTime());
        break;
    case EPerformanceState::ePS_SpecialEventEnd:
        if (PerformanceScore::UsesSpecialRule(static_cast<int32_t>(m_Data->m_Event))) {
            // Under the special rule cards and fans are not shown, as the event's score alone
            // makes the result.
            m_State = EPerformanceState::ePS_FansEnd;
            NextState();
        } else {
            m_PreCard = StartRoutine(PreCardTime());
        }
        break;
    case EPerformanceState::ePS_PreCardEnd: m_StartCardScore = StartRoutine(StartCardScore()); break;
    case EPerformanceState::ePS_CardStart: {
        if (m_ExecuteNovice && !(m_Touch && m_Touch->activeSelf())) break;
        // Read before PlayMain jumps to the end, because afterwards the card would seem finished
        // on its first tap. So one tap completes a card and the next one moves on.
        const bool atEnd = MainAtEnd();
        PlayMain(m_RareSet ? SRCardAnimationName : NRCardAnimationName, 1.0f);
        if (m_StartCardScore) StopRoutine(m_StartCardScore);
        SetUIScore(static_cast<float>(CardTotal(m_NowCard)));
        if (atEnd) {
            if (m_NowCard < 3) {
                Tap(false);
                // Runs from 0 to 3; after the partner's card at 3 the phase closes instead of
                // counting further.
                ++m_NowCard;
                m_StartCardScore = StartRoutine(StartCardScore());
            } else {
                m_State = EPerformanceState::ePS_CardEnd;
                NextState();
            }
        } else {
            // The card and its text have animators of their own, so they are moved to their last
            // frame together with the main one.
            if (m_Effect)
                for (const char* p : {m_RareSet ? "e1012" : "e1009_B", m_RareSet ? "Canvus/e1013" : "Canvus/e1010"})
                    if (auto* a = UIElement::Get<engine::Animator>(m_Effect.get(), p); a && a->hasController())
                        a->Play(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 1.0f);
            Tap(true);
        }
        break;
    }
    case EPerformanceState::ePS_CardEnd:
        if (HasExperts()) {
            Tap(false);
            if (!m_FansStarted) m_StartFansScore = StartRoutine(StartFansScore());
        } else {
            m_State = EPerformanceState::ePS_End;
            NextState();
        }
        break;
    case EPerformanceState::ePS_FansStart:
        // The second half is already counting up, so this tap completes it. During the tutorial it
        // waits until hint 6 has closed.
        if (m_LastFansScore) {
            if (m_ExecuteNovice && !IsNoviceDone(6)) break;
            StopRoutine(m_LastFansScore);
            SetUIScore(static_cast<float>(PerformanceScore::Total(0, m_CharacterScore, m_SpecialEventScore, m_CardScore, m_FanScore)));
            m_State = EPerformanceState::ePS_FansEnd;
            NextState();
            break;
        }
        if (m_ExecuteNovice && !IsNoviceDone(5)) break;
        if (m_FanEffectPause) {
            Pop(m_FanScore);
            m_LastFansScore = StartRoutine(ShowFanScore());
            if (m_ExecuteNovice) m_Hint = StartRoutine(FansNoviceStep());
            // Cleared before the Resume below, which would otherwise return early and leave the
            // paused parts standing.
            m_FanEffectPause = false;
            // PauseFanEffect switched these two off itself, so they are not in Resume's lists and
            // have to be switched on here.
            if (m_Effect) {
                if (auto* a = m_Effect->GetComponent<engine::Animator>()) a->SetEnabled(true);
                if (auto* a = UIElement::Get<engine::Animator>(m_Effect.get(), "Canvus/fan/e1023_2")) a->SetEnabled(true);
            }
            for (auto& c : m_ExtraList) c->Play();
            Tap(false);
            Resume();
        } else {
            // The tap came before the hold, so the rest of the first half is cut and the effect
            // goes straight to its halfway pose.
            if (m_StartFansScore) StopRoutine(m_StartFansScore);
            m_Hold = StartRoutine(PauseFanEffect());
        }
        break;
    case EPerformanceState::ePS_FansEnd:
        m_State = EPerformanceState::ePS_End;
        NextState();
        break;
    case EPerformanceState::ePS_End: End(); break;
    // States in which the show runs by itself, such as the mini-game and the bridge to the cards,
    // ignore taps, as does the finished show.
    default: break;
    }
}

void MainStagePerformanceUI::EndPerformance() {
    ZY_HOTFIX("MainStagePerformanceUI.EndPerformance");
    if (m_Data && m_Data->m_Event == EStageEventType::eSET_Music) AudioMgr::UnPauseAudio(EAudioMgrMainAudioName::UI);
    // All phases stop first, so that no sleeping routine wakes later and calls NextState on a show
    // that has ended.
    StopRoutines();
    // Must be taken before m_State is overwritten on the next line, as it records the phase in
    // which the show was cut off.
    m_SkipState = PerformanceScore::SkipStateOf(m_State);
    m_State = EPerformanceState::ePS_End;
    NextState();
}

void MainStagePerformanceUI::End() {
    if (!m_Data) return;
    StageDB* s = Stage();
    const int32_t event = static_cast<int32_t>(m_Data->m_Event);
    // Worked out from the stored parts and not from the number on screen, so a show cut short
    // sends the same card and fan scores as one watched to the end.
    const int32_t total = PerformanceScore::Total(event, m_CharacterScore, m_SpecialEventScore, m_CardScore, m_FanScore);
    if (s) {
        // Under the special rule the other parts are stored as 0, so the record agrees with a
        // total that comes from the event alone.
        if (PerformanceScore::UsesSpecialRule(event)) s->m_StageScoreData.SetData(0, m_SpecialEventScore, 0, 0);
        else s->m_StageScoreData.SetData(m_CharacterScore, m_SpecialEventScore, m_CardScore, m_FanScore);
        s->m_StageScoreData.m_TotalScore = total;
    }
    // Emptied before the request goes out, so that what an earlier stage left there is gone when
    // the answer arrives.
    if (DB::IsValid() && DB::Item()) DB::Item()->ClearMultiDropItem();
    SendComplete(total);
    if (ISpecialEventUI* game = m_SpecialEventUI) {
        // The member is cleared before the screen is destroyed, so a later Pause or Resume cannot
        // reach a mini-game that no longer exists.
        m_SpecialEventUI = nullptr;
        if (UIManager::main) UIManager::main->DestroyUI(game->GetName());
    }
    // With this state NextState does nothing, so further taps while the answer is awaited do not
    // send the result again.
    m_State = EPerformanceState::ePS_None;
}

void MainStagePerformanceUI::SendComplete(int32_t total) {
    StageDB* s = Stage();
    if (!s || !m_StageData) return;
    // The stage's class picks the request, and the choice is kept in a member. A class without one
    // sends nothing.
    m_SentRequest = PerformanceScore::RequestOf(static_cast<int32_t>(m_Data->m_Class));
    switch (m_SentRequest) {
    case EPerformanceRequest::PerformanceStage:
        SendData::PerformanceStageComplete(m_Data->ID(), total, *m_StageData, static_cast<int32_t>(m_SkipState));
        break;
    case EPerformanceRequest::ActivityPerformanceStage:
        // An activity stage is reported together with the activity it belongs to, which is why one
        // must be current. The skip state goes only with the ordinary request.
        if (const auto& a = s->m_CurrentRecommendActivity) {
            SendData::CompleteActivityPerformanceStage(a->ID(), a->m_TypeValue, m_Data->ID(), total, *m_StageData);
        } else {
            // Nothing to send without an activity: back under the stage screens with a word.
            m_SentRequest = EPerformanceRequest::None;
            engine::Debug::LogWarning("MainStagePerformanceUI: an activity stage ended with no current activity");
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_766_ActivityInvalid));
            // Started on the manager and not on this screen, so the routine still runs if the
            // clean-up deletes this screen.
            if (UIManager::main) UIManager::main->StartRoutine(LeaveStageScreens());
        }
        break;
    case EPerformanceRequest::None: break;
    }
}

void MainStagePerformanceUI::MiniGameBackKey(const bool* ownTutorial) {
    auto* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    if (!p) return;
    // A mini-game with a tutorial of its own passes a pointer to its flag, which then decides
    // alone; null means that this screen's flag is used. The message differs to match.
    if (ownTutorial ? *ownTutorial : p->m_ExecuteNovice) {
        const ETextIndex text = ownTutorial ? ETextIndex::eTI_12002_ExecuteNovice : ETextIndex::eTI_42525_NoviceCannotSkip;
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(text));
        return;
    }
    p->SkipPerformance();
}
