/*
 * Plays the battle of two teams phase by phase, one member of each side at a time. SetData works
 * out the scores up front; then Tick, driven by Update, moves through the segments: the character
 * clip, three cards that count up, a wait, and a message to the server. The screen then idles
 * until a next-phase notice starts the following pair or a complete notice opens the result.
 * Supports, which raise totals and bars, and stickers run alongside, either replayed from the
 * room's recordings or live through Refresh.
 */
#include "client/ui/newvoice/NewVoicePerformanceUI.h"

#include <algorithm>
#include <cmath>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ChatIconQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/newvoice/NewVoiceCommon.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/NewVoiceScore.h"
#include "client/ui/tour/TeamSetting.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using namespace ZyDB;

namespace {

NewVoiceScore::Values Weights(const ZyMainMapQueryRow* row) {
    // A null row gives four zero weights, so a room without a stage row can still be played
    // through.
    if (!row) return {0, 0, 0, 0};
    return {row->m_Attr1Value, row->m_Attr2Value, row->m_Attr3Value, row->m_Attr4Value};
}

NewVoiceScore::Values CardValues(const CardData& card) {
    // Numbers 1 to 4 stand in the same order as the values in Weights, so that each attribute
    // lines up with its weight.
    return {NewVoiceCommon::BaseAttrOf(card, 1), NewVoiceCommon::BaseAttrOf(card, 2), NewVoiceCommon::BaseAttrOf(card, 3),
            NewVoiceCommon::BaseAttrOf(card, 4)};
}

// The sum is made in unsigned arithmetic, where overflow wraps instead of being undefined:
// 2147483647 + 1 gives -2147483648.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// The whole part of t x score x 0.5 in single precision, truncated toward zero.
int32_t CountedPart(float t, int32_t score) {
    // The factor reaches 1 at t = 2, when the whole score is counted. A score of 1001 gives 250 at
    // t = 0.5, since 0.5 x 1001 x 0.5 is 250.25.
    const float tScore = t * static_cast<float>(score);
    const float v = tScore * 0.5f;
    // Casting a float outside the int32_t range is undefined, so such values return the score
    // itself. The tests are written as negations so that NaN, which fails both comparisons, takes
    // this way too.
    if (!(v < 2147483648.0f) || !(v > -2147483648.0f)) return score;
    return static_cast<int32_t>(v);
}

void Restart(engine::Tween* t, bool forward) {
    if (!t) return;
    // A forward start is rewound first; a backward one runs from wherever the tween stands, so a
    // panel closed while still opening does not jump.
    if (forward) {
        t->SetDirection(engine::Tween::Direction::Forward);
        t->ResetToBeginning();
    }
    t->SetEnabled(true);
    t->Play(forward);
}

}  // namespace

// --- scores ------------------------------------------------------------------------------

NewVoiceScoreData::NewVoiceScoreData(const NewVoicePlayerData& member, const ZyMainMapQueryRow* row) : m_ID(member.ID) {
    const NewVoiceScore::Values w = Weights(row);
    m_CharacterScore = NewVoiceScore::Score(w, {member.Decision, member.Create, member.Affinity, member.Action});
    if (!member.TeamCards) return;
    // A null card still takes a slot with 0. This keeps m_CardScore in step with TeamCards, since
    // ShowCard uses one index for both.
    for (const auto& card : *member.TeamCards) m_CardScore.push_back(card ? NewVoiceScore::Score(w, CardValues(*card)) : 0);
    // The support score comes from the first card alone. It is what this member adds when
    // supporting a phase, not a part of the member's own total.
    if (!member.TeamCards->empty() && member.TeamCards->front())
        m_SupportScore = NewVoiceScore::Support(w, CardValues(*member.TeamCards->front()));
}

int32_t NewVoiceScoreData::MaxScore() const {
    // Supports are left out here; RivalSupport and PlayerSupport add them to the maximum as they
    // arrive. A character score of 100 with cards of 30, 40 and 50 gives 220.
    int32_t sum = m_CharacterScore;
    for (int32_t s : m_CardScore) sum = Add(sum, s);
    return sum;
}

// --- sticker window ----------------------------------------------------------------------

NewVoiceChatWindowItem::NewVoiceChatWindowItem(NewVoicePerformanceUI* owner, engine::GameObject* cell)
    : m_Cell(cell), m_Owner(owner) {
    m_Image = UIElement::Get<engine::Image>(cell, "icon");
    m_Button = UIElement::Get<engine::Button>(cell, "");
    // When the lookup finds no button, the cell's own component is tried.
    if (!m_Button && cell) m_Button = cell->GetComponent<engine::Button>();
    engine::Ref<NewVoicePerformanceUI> ref(owner);
    // The test of ref tells whether the screen still exists. The item is held by the window in
    // m_Items, so this is used only after that test.
    if (engine::Button* b = m_Button.get()) b->onClick.AddListener([ref, this] { if (ref) Chat(); });
}

void NewVoiceChatWindowItem::SetData(ILoadAdapter* loader, int32_t chatID, const std::string& icon) {
    m_ChatID = chatID;
    ShopCommon::LoadIcon(loader, m_Image.get(), icon);
    UIElement::Show(m_Cell.get(), true);
}

void NewVoiceChatWindowItem::Chat() {
    if (m_Owner) m_Owner->SendChat(m_ChatID);
}

void NewVoiceChatWindow::Bind(NewVoicePerformanceUI* owner, engine::GameObject* window) {
    m_Owner = owner;
    m_Window = window;
    m_Background = UIElement::Find(window, "bg");
    m_Chat = UIElement::Find(window, "panel/grid/item");
    // The grid's own item serves as the template for the copies and is not shown itself.
    UIElement::Show(m_Chat.get(), false);
    m_Tweener = UIElement::Get<engine::Tween>(window, "panel");
    engine::Ref<NewVoicePerformanceUI> ref(owner);
    if (engine::Tween* t = m_Tweener.get())
        m_Closed = t->onReverseEnd.Add([ref, this] { if (ref) UIElement::Show(m_Tweener, false); });
    if (auto* b = UIElement::Get<engine::Button>(window, "bg")) b->onClick.AddListener([ref, this] { if (ref) CloseWindow(); });
}

// Appends one button for each chat icon without clearing m_Items, so it is meant to run once for a
// screen: a second run would add every sticker again.
void NewVoiceChatWindow::SetData(ILoadAdapter* loader) {
    const ChatIconQueryTable* icons = QueryDB::ChatIcon();
    if (!icons || !m_Chat) return;
    for (const auto& [id, icon] : icons->AllChatIcon()) {
        engine::GameObject* go = ShopCommon::CloneCell(m_Chat.get());
        if (!go) break;
        go->transform()->SetLocalScale({1, 1, 1});
        m_Items.push_back(std::make_unique<NewVoiceChatWindowItem>(m_Owner, go));
        m_Items.back()->SetData(loader, id, icon);
    }
}

void NewVoiceChatWindow::OpenWindow() {
    UIElement::Show(m_Background.get(), true);
    // The last close left the panel hidden, so it is shown again before its tween starts over.
    UIElement::Show(m_Tweener, true);
    Restart(m_Tweener.get(), true);
}

void NewVoiceChatWindow::CloseWindow() {
    UIElement::Show(m_Background.get(), false);
    Restart(m_Tweener.get(), false);
}

// The background goes off as soon as closing begins, so the window already counts as closed while
// the panel is still playing backward.
bool NewVoiceChatWindow::IsOpen() const { return m_Background && m_Background->activeSelf(); }

// --- the screen --------------------------------------------------------------------------

void NewVoicePerformanceUI::Side::Bind(engine::GameObject* root) {
    m_Name = UIElement::Get<engine::UIText>(root, "name");
    m_Total = UIElement::Get<engine::UIText>(root, "total");
    m_Talk = UIElement::Get<engine::UIText>(root, "talk");
    m_CardScore = UIElement::Get<engine::UIText>(root, "card_score");
    m_Bar = UIElement::Get<engine::Slider>(root, "bar");
    m_Win = UIElement::Find(root, "win");
    m_Lose = UIElement::Find(root, "lose");
    m_Card1 = UIElement::Get<engine::Image>(root, "card1");
    m_Card2 = UIElement::Get<engine::Image>(root, "card2");
    m_CardName = UIElement::Find(root, "card_name");
    m_CardNameTxt = UIElement::Get<engine::UIText>(root, "card_name/txt");
    m_Performer = UIElement::Get<engine::Image>(root, "spot/performer");
    m_PerformerFrame = UIElement::Get<engine::Image>(root, "spot/performer_frame");
    m_Bubble = UIElement::Find(root, "bubble");
    m_BubbleImage = UIElement::Get<engine::Image>(root, "bubble/icon");
    m_BubbleTween = UIElement::Get<engine::Tween>(root, "bubble");
    m_SupportEffect = UIElement::Find(root, "support_effect");
    UIElement::Show(m_SupportEffect.get(), false);
}

bool NewVoicePerformanceUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("NewVoicePerformanceUI.Init");
    SetMenuShow(false, false, false, false);
    // The order matters: SetData needs the animator and the sticker template from GetChilds, and
    // StartCharacterScore reads the scores SetData has stored for m_CurrentPhase.
    GetChilds();
    SetData();
    m_CurrentPhase = 0;
    StartCharacterScore();
    // The result shows only the rewards that arrive during the battle.
    if (DB::IsValid() && DB::Item()) DB::Item()->ClearMultiDropItem();
    return true;
}

void NewVoicePerformanceUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void NewVoicePerformanceUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("NewVoicePerformanceUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_NewVoiceNextPhase: NextPhase(); break;
        case ERefresh::eER_NewVoiceSupport:
            // dynamic_cast yields null for a null payload or one of another type, and the notice
            // is then dropped. A live support counts for the phase on screen when it arrives, and
            // for the player side.
            if (auto* s = dynamic_cast<NewVoicePlayerSupportData*>(data)) PlayerSupport(m_CurrentPhase, s->ID);
            break;
        case ERefresh::eER_NewVoiceChat:
            if (auto* c = dynamic_cast<NewVoicePlayerChatData*>(data)) PlayerChat(c->ID, c->ChatID);
            break;
        case ERefresh::eER_NewVoicePerformComplete: NewVoiceScreens::OpenResult(); break;
        default: break;
    }
}

void NewVoicePerformanceUI::GetChilds() {
    // A second pass would add the button listeners and the tween callbacks again.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Rival.Bind(UIElement::Find(root, "screen/rival"));
    m_Player.Bind(UIElement::Find(root, "screen/player"));
    engine::Ref<NewVoicePerformanceUI> self(this);
    m_SupportBtn = UIElement::Get<engine::Button>(root, "screen/support_btn");
    if (engine::Button* b = m_SupportBtn.get()) b->onClick.AddListener([self] { if (self) self->OnSupport(); });
    m_ChatBtn = UIElement::Get<engine::Button>(root, "screen/chat_btn");
    if (engine::Button* b = m_ChatBtn.get()) b->onClick.AddListener([self] { if (self) self->OnChat(); });
    // Chat runs the bubble's tween forward; the end of that run hides the bubble again.
    if (engine::Tween* t = m_Rival.m_BubbleTween.get())
        m_RivalBubbleEnd = t->onForwardEnd.Add([self] { if (self) UIElement::Show(self->m_Rival.m_Bubble.get(), false); });
    if (engine::Tween* t = m_Player.m_BubbleTween.get())
        m_PlayerBubbleEnd = t->onForwardEnd.Add([self] { if (self) UIElement::Show(self->m_Player.m_Bubble.get(), false); });
    UIElement::Show(m_Rival.m_Bubble.get(), false);
    UIElement::Show(m_Player.m_Bubble.get(), false);
    m_NewVoiceChatWindow.Bind(this, UIElement::Find(root, "screen/chat_window"));
    UIElement::Show(m_NewVoiceChatWindow.m_Background.get(), false);
    m_Animator = root->GetComponent<engine::Animator>();
    Util::SetScreenSize("screen", transform());
}

void NewVoicePerformanceUI::SetData() {
    NewVoiceStageData* room = NewVoiceCommon::Room();
    const ZyMainMapQueryRow* row = room ? NewVoiceCommon::StageRow(room->RecommendID, room->Difficulty) : nullptr;
    if (!row) engine::Debug::LogWarning("newvoice: no stage row for the room's event and difficulty; every weight is 0");
    for (int32_t p = 0; p < kPhases; ++p) {
        const auto i = static_cast<size_t>(p);
        const NewVoicePlayerData* rival = room ? NewVoiceCommon::MemberAt(room->RivalTeam, p) : nullptr;
        const NewVoicePlayerData* player = room ? NewVoiceCommon::MemberAt(room->PlayerTeam, p) : nullptr;
        // An absent member gets fresh score data, so nothing from an earlier fill stays in the
        // slot.
        m_RivalScoreData[i] = rival ? NewVoiceScoreData(*rival, row) : NewVoiceScoreData();
        m_PlayerScoreData[i] = player ? NewVoiceScoreData(*player, row) : NewVoiceScoreData();
        m_RivalCurrentScore[i] = m_PlayerCurrentScore[i] = 0;
        m_RivalSupportScore[i] = m_PlayerSupportScore[i] = 0;
    }
    // 0 remains the length when the animator or a clip is missing. That segment then ends on its
    // first Tick instead of holding up the battle.
    m_CharacterPlayTime = m_CardPlayTime = 0;
    if (engine::Animator* a = m_Animator.get())
        for (const auto& clip : a->animationClips()) {
            if (!clip) continue;
            if (clip->name() == CharacterScoreAnimationName) m_CharacterPlayTime = clip->length();
            if (clip->name() == CardScoreAnimationName) m_CardPlayTime = clip->length();
        }
    m_NewVoiceChatWindow.SetData(IALoader);
}

const NewVoicePlayerData* NewVoicePerformanceUI::Member(const std::shared_ptr<NewVoiceTeam>& team) const {
    return NewVoiceCommon::MemberAt(team, m_CurrentPhase);
}

void NewVoicePerformanceUI::PlayClip(const char* name) {
    engine::Animator* a = m_Animator.get();
    if (a && a->HasState(0, engine::Animator::StringToHash(name))) a->Play(name, 0, 0);
    // Segments are timed by m_Elapsed and not by the animator, so the clock restarts even when the
    // state does not exist and nothing plays.
    m_Elapsed = 0;
}

void NewVoicePerformanceUI::StartCharacterScore() {
    ZY_HOTFIX("NewVoicePerformanceUI.StartCharacterScore");
    NewVoiceStageData* room = NewVoiceCommon::Room();
    const auto p = static_cast<size_t>(m_CurrentPhase);
    const NewVoicePlayerData* rival = room ? Member(room->RivalTeam) : nullptr;
    const NewVoicePlayerData* player = room ? Member(room->PlayerTeam) : nullptr;
    ShopCommon::SetText(m_Rival.m_Name.get(), rival ? rival->Name : std::string());
    ShopCommon::SetText(m_Player.m_Name.get(), player ? player->Name : std::string());
    ShopCommon::SetText(m_Rival.m_Total.get(), "0");
    ShopCommon::SetText(m_Player.m_Total.get(), "0");
    ShowPerformer(m_Rival, rival);
    ShowPerformer(m_Player, player);
    // The maxima are built anew for each phase, without the supports of the last one. Both bars
    // share the larger one: with 800 for the rival and 1000 for the player, each is measured
    // against 1000, so their lengths can be compared.
    m_RivalMaxScore = m_RivalScoreData[p].MaxScore();
    m_PlayerMaxScore = m_PlayerScoreData[p].MaxScore();
    m_MaxScore = std::max(m_RivalMaxScore, m_PlayerMaxScore);
    if (engine::Slider* s = m_Rival.m_Bar.get()) s->SetValueWithoutNotify(0);
    if (engine::Slider* s = m_Player.m_Bar.get()) s->SetValueWithoutNotify(0);
    // No one supports their own performance.
    ShopCommon::SetInteractable(m_SupportBtn.get(), !player || player->ID != NewVoiceCommon::MyID());
    m_CurrentCard = 0;
    m_Segment = ESegment::eS_Character;
    PlayClip(CharacterScoreAnimationName);
    // The first check runs at once: a clip of length 0 ends here.
    Tick(0);
}

void NewVoicePerformanceUI::ShowPerformer(Side& side, const NewVoicePlayerData* member) {
    UIElement::Show(side.m_Performer, member != nullptr);
    UIElement::Show(side.m_PerformerFrame, member != nullptr);
    if (!member) return;
    const std::string avatar = TeamSetting::AvatarPicture(member->Icon, member->IconEvolve);
    // Without a picture name the image keeps what it showed before.
    if (!avatar.empty()) ShopCommon::LoadIcon(IALoader, side.m_Performer.get(), avatar);
    ShopCommon::LoadIcon(IALoader, side.m_PerformerFrame.get(), TeamSetting::AvatarFrame(member->AvatarFrame));
    Shows::Person(side.m_Performer.get(), Shows::Player(member->Name));
}

void NewVoicePerformanceUI::ShowCard(Side& side, const NewVoiceScoreData& score, const NewVoicePlayerData* member) {
    // Each early return leaves the side's previous card on screen, since nothing has been written
    // yet.
    if (!member || !member->TeamCards) return;
    const auto c = static_cast<size_t>(m_CurrentCard);
    if (c >= member->TeamCards->size() || !(*member->TeamCards)[c]) return;
    const CardData& card = *(*member->TeamCards)[c];
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* row = cards ? cards->GetDataByID(card.ID) : nullptr;
    if (row) {
        // The choice sets both the image and the suffix: rare type 3 goes to m_Card2 with "_6",
        // rare type 2 to m_Card1 with "_0", unless m_CharTypeNum is 98, which takes the first form
        // at any rarity.
        const bool big = static_cast<int32_t>(row->m_RareType) > 2 || row->m_CharTypeNum == 98;
        const std::string& base = card.IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon;
        UIElement::Show(side.m_Card1, !big);
        UIElement::Show(side.m_Card2, big);
        ShopCommon::LoadIcon(IALoader, big ? side.m_Card2.get() : side.m_Card1.get(), base + (big ? "_6" : "_0"));
        ShopCommon::SetText(side.m_Talk.get(), row->m_MsgStr);
        ShopCommon::SetText(side.m_CardNameTxt.get(), ShopCommon::CardTitle(*row));
    }
    // Without a table row the name plate hides, but the card score and the member's name are still
    // written.
    UIElement::Show(side.m_CardName, row != nullptr);
    ShopCommon::SetText(side.m_CardScore.get(), engine::Format("{0}", c < score.m_CardScore.size() ? score.m_CardScore[c] : 0));
    ShopCommon::SetText(side.m_Name.get(), member->Name);
}

void NewVoicePerformanceUI::StartCardScore() {
    ZY_HOTFIX("NewVoicePerformanceUI.StartCardScore", m_CurrentCard);
    NewVoiceStageData* room = NewVoiceCommon::Room();
    const auto p = static_cast<size_t>(m_CurrentPhase);
    const NewVoiceScoreData& rs = m_RivalScoreData[p];
    const NewVoiceScoreData& ps = m_PlayerScoreData[p];
    if (room) {
        ShowCard(m_Rival, rs, Member(room->RivalTeam));
        ShowCard(m_Player, ps, Member(room->PlayerTeam));
    }
    // The counted score is summed afresh from the full card scores, not from the truncated
    // count-up. With a character score of 100 and cards of 30, 40 and 50, m_CurrentCard 2 gives
    // 170, and the third card then counts up on top of it.
    int32_t rivalCounted = rs.m_CharacterScore, playerCounted = ps.m_CharacterScore;
    for (int32_t k = 0; k < m_CurrentCard; ++k) {
        const auto i = static_cast<size_t>(k);
        if (i < rs.m_CardScore.size()) rivalCounted = Add(rivalCounted, rs.m_CardScore[i]);
        if (i < ps.m_CardScore.size()) playerCounted = Add(playerCounted, ps.m_CardScore[i]);
    }
    m_RivalCurrentScore[p] = rivalCounted;
    m_PlayerCurrentScore[p] = playerCounted;
    // The cards before this one are in the counted score now.
    m_RivalCurrentCardScore = m_PlayerCurrentCardScore = 0;
    // Recorded delays run from the first card, not from the character clip. This method sees card
    // 0 once in a phase, so each entry is scheduled once.
    if (m_CurrentCard == 0) ScheduleRecorded();
    // Cards 0 to 2 have a segment each; at 3 all of them are in the counted score and the phase
    // end begins. A missing card scores 0 and still takes its turn.
    if (m_CurrentCard <= 2) {
        const auto c = static_cast<size_t>(m_CurrentCard);
        const int32_t r = c < rs.m_CardScore.size() ? rs.m_CardScore[c] : 0;
        const int32_t q = c < ps.m_CardScore.size() ? ps.m_CardScore[c] : 0;
        // Equal card scores count for the rival.
        UIElement::Show(m_Rival.m_Win.get(), r >= q);
        UIElement::Show(m_Rival.m_Lose.get(), r < q);
        UIElement::Show(m_Player.m_Win.get(), q > r);
        UIElement::Show(m_Player.m_Lose.get(), q <= r);
        m_Segment = ESegment::eS_Card;
        PlayClip(CardScoreAnimationName);
    } else {
        m_Segment = ESegment::eS_PhaseEnd;
        // No clip starts here, so the clock that PlayClip restarts for the other segments is reset
        // by hand.
        m_Elapsed = 0;
    }
    // Tick and this method can nest: if both clips have length 0, a single StartCharacterScore
    // runs through all three cards to the phase end.
    Tick(0);
}

void NewVoicePerformanceUI::Update() { Tick(engine::Time::deltaTime()); }

void NewVoicePerformanceUI::Tick(float dt) {
    // The clock stands still in these two segments, so the wait for the server has no time limit
    // here.
    if (m_Segment == ESegment::eS_None || m_Segment == ESegment::eS_WaitServer) return;
    m_Elapsed += dt;
    const float t = m_Elapsed;
    switch (m_Segment) {
        case ESegment::eS_Character:
            if (t >= m_CharacterPlayTime) {
                m_CurrentCard = 0;
                StartCardScore();
            }
            break;
        case ESegment::eS_Card:
            if (t >= m_CardPlayTime) {
                // The index moves first, because StartCardScore reads it to decide which cards are
                // already counted and which one comes next.
                ++m_CurrentCard;
                StartCardScore();
            } else if (t <= kCountUpTime) {
                const auto p = static_cast<size_t>(m_CurrentPhase);
                const auto c = static_cast<size_t>(m_CurrentCard);
                const auto& rs = m_RivalScoreData[p].m_CardScore;
                const auto& ps = m_PlayerScoreData[p].m_CardScore;
                m_RivalCurrentCardScore = CountedPart(t, c < rs.size() ? rs[c] : 0);
                m_PlayerCurrentCardScore = CountedPart(t, c < ps.size() ? ps[c] : 0);
                SetScoreProgress();
            }
            break;
        case ESegment::eS_PhaseEnd:
            if (t >= kPhaseEndWait) {
                // The segment changes before the send, so the message goes out once per phase. Set
                // afterwards, it would overwrite the new segment if the reply were handled within
                // the call.
                m_Segment = ESegment::eS_WaitServer;
                SendData::NewVoicePhaseComplete(m_CurrentPhase);
            }
            break;
        default: break;
    }
}

void NewVoicePerformanceUI::NextPhase() {
    ZY_HOTFIX("NewVoicePerformanceUI.NextPhase");
    // Three phases only: a further next phase has no members to play.
    if (m_CurrentPhase + 1 >= kPhases) {
        engine::Debug::LogWarning(engine::Format("newvoice: next phase after phase {0} ignored", m_CurrentPhase));
        return;
    }
    m_CurrentCard = 0;
    // The score arrays are indexed by m_CurrentPhase without a check in most places, so this step
    // must stay behind the test above.
    ++m_CurrentPhase;
    StartCharacterScore();
}

void NewVoicePerformanceUI::SetScoreProgress() {
    const auto p = static_cast<size_t>(m_CurrentPhase);
    // A total has three parts: the counted score, the phase's supports and the running part of the
    // current card. 170 + 25 + 12 shows as 207.
    const int32_t rival = Add(Add(m_RivalCurrentScore[p], m_RivalSupportScore[p]), m_RivalCurrentCardScore);
    const int32_t player = Add(Add(m_PlayerCurrentScore[p], m_PlayerSupportScore[p]), m_PlayerCurrentCardScore);
    ShopCommon::SetText(m_Rival.m_Total.get(), engine::Format("{0}", rival));
    ShopCommon::SetText(m_Player.m_Total.get(), engine::Format("{0}", player));
    if (engine::Slider* s = m_Rival.m_Bar.get()) s->SetValueWithoutNotify(NewVoiceScore::Bar(rival, m_MaxScore));
    if (engine::Slider* s = m_Player.m_Bar.get()) s->SetValueWithoutNotify(NewVoiceScore::Bar(player, m_MaxScore));
}

void NewVoicePerformanceUI::SupportEffect(Side& side, int32_t amount) {
    engine::GameObject* tpl = side.m_SupportEffect.get();
    // Each support gets its own copy, so several that arrive close together can show their amounts
    // at the same time.
    engine::GameObject* copy = tpl ? ShopCommon::CloneCell(tpl) : nullptr;
    if (!copy) return;
    ShopCommon::SetText(UIElement::Get<engine::UIText>(copy, "extrascore"), engine::Format("+{0}", amount));
    copy->SetActive(true);
    float life = 0;
    if (engine::Tween* t = UIElement::Get<engine::Tween>(copy, "tweener")) {
        // The copy must live through the tween's delay as well as its run: a delay of 0.5 and a
        // duration of 1 give 1.5. Without a tween life stays 0.
        life = t->delay() + t->duration();
        Restart(t, true);
    }
    // The copy is the screen's: destroyed after its tween, or with the screen.
    engine::Ref<engine::GameObject> ref(copy);
    Invoke(engine::Format("effect{0}", ++m_DelaySeq), life, [ref] { if (ref) engine::Destroy(ref.get()); });
}

void NewVoicePerformanceUI::RivalSupport(int32_t phase, int32_t memberID) {
    if (phase < 0 || phase >= kPhases) return;
    // The supporter may be the performer of any phase: the ID finds whose support score counts,
    // while phase tells which slot receives it. An ID outside the rival team changes nothing.
    const auto it = std::find_if(m_RivalScoreData.begin(), m_RivalScoreData.end(), [memberID](const NewVoiceScoreData& s) { return s.m_ID == memberID; });
    if (it == m_RivalScoreData.end()) return;
    const int32_t amount = it->m_SupportScore;
    auto& slot = m_RivalSupportScore[static_cast<size_t>(phase)];
    slot = Add(slot, amount);
    // The maximum grows with the total so that the bar keeps room for it. A rival maximum of 900
    // plus 40, against 920 for the player, lifts m_MaxScore from 920 to 940, and both bars are
    // then measured against that.
    m_RivalMaxScore = Add(m_RivalMaxScore, amount);
    m_MaxScore = std::max(m_RivalMaxScore, m_PlayerMaxScore);
    if (phase == m_CurrentPhase) SetScoreProgress();
    SupportEffect(m_Rival, amount);
}

// Mirrors RivalSupport for the player's team. Recorded supports and live notices both end here.
void NewVoicePerformanceUI::PlayerSupport(int32_t phase, int32_t memberID) {
    if (phase < 0 || phase >= kPhases) return;
    const auto it = std::find_if(m_PlayerScoreData.begin(), m_PlayerScoreData.end(), [memberID](const NewVoiceScoreData& s) { return s.m_ID == memberID; });
    if (it == m_PlayerScoreData.end()) return;
    const int32_t amount = it->m_SupportScore;
    auto& slot = m_PlayerSupportScore[static_cast<size_t>(phase)];
    slot = Add(slot, amount);
    m_PlayerMaxScore = Add(m_PlayerMaxScore, amount);
    m_MaxScore = std::max(m_RivalMaxScore, m_PlayerMaxScore);
    if (phase == m_CurrentPhase) SetScoreProgress();
    SupportEffect(m_Player, amount);
}

void NewVoicePerformanceUI::Chat(Side& side, int32_t chatID) {
    UIElement::Show(side.m_Bubble.get(), true);
    const ChatIconQueryTable* icons = QueryDB::ChatIcon();
    const std::string* icon = icons ? icons->AllChatIcon().Find(chatID) : nullptr;
    // Without a row the bubble keeps its old picture.
    if (!icon) return;
    ShopCommon::LoadIcon(IALoader, side.m_BubbleImage.get(), *icon);
    // A sticker that arrives while the bubble is up starts the tween over, which puts off the
    // hiding.
    Restart(side.m_BubbleTween.get(), true);
}

// Each side has a single bubble, so the member ID is not needed to place the sticker.
void NewVoicePerformanceUI::RivalChat(int32_t, int32_t chatID) { Chat(m_Rival, chatID); }
void NewVoicePerformanceUI::PlayerChat(int32_t, int32_t chatID) { Chat(m_Player, chatID); }

void NewVoicePerformanceUI::ScheduleRecorded() {
    NewVoiceStageData* room = NewVoiceCommon::Room();
    if (!room) return;
    const int32_t phase = m_CurrentPhase;
    const auto p = static_cast<size_t>(phase);
    engine::Ref<NewVoicePerformanceUI> self(this);
    // Each entry waits on its own and keeps the phase it was scheduled for.
    const auto supports = [&](const std::shared_ptr<SupportsList>& list, bool rival) {
        // A recording with fewer phases than the battle adds nothing for the phases it lacks.
        if (!list || p >= list->size()) return;
        for (const auto& [id, times] : (*list)[p])
            for (float t : times) {
                // Lambdas cannot capture a structured binding before C++20, so the ID goes into a
                // plain local. The delayed call captures by value because it runs after this
                // method has returned.
                const int32_t member = id;
                Invoke(engine::Format("support{0}", ++m_DelaySeq), t, [self, rival, phase, member] {
                    if (!self) return;
                    if (rival) self->RivalSupport(phase, member);
                    else self->PlayerSupport(phase, member);
                });
            }
    };
    const auto chats = [&](const std::shared_ptr<ChatsList>& list, bool rival) {
        if (!list || p >= list->size()) return;
        for (const auto& [id, entries] : (*list)[p])
            for (const NewVoiceChatData& chat : entries) {
                const int32_t member = id, chatID = chat.ID;
                // Unlike supports, stickers carry no phase: one that fires late appears in the
                // bubble of whichever phase is playing.
                Invoke(engine::Format("chat{0}", ++m_DelaySeq), chat.Time, [self, rival, member, chatID] {
                    if (!self) return;
                    if (rival) self->RivalChat(member, chatID);
                    else self->PlayerChat(member, chatID);
                });
            }
    };
    supports(room->RivalSupports, true);
    supports(room->PlayerSupports, false);
    chats(room->RivalChats, true);
    chats(room->PlayerChats, false);
}

void NewVoicePerformanceUI::OnSupport() {
    ZY_HOTFIX("NewVoicePerformanceUI.OnSupport");
    // This sends the request and adds no points; they come when a support notice reaches Refresh.
    SendData::NewVoicePlayerSupport();
}

void NewVoicePerformanceUI::OnChat() {
    ZY_HOTFIX("NewVoicePerformanceUI.OnChat");
    m_NewVoiceChatWindow.OpenWindow();
}

void NewVoicePerformanceUI::SendChat(int32_t chatID) {
    ZY_HOTFIX("NewVoicePerformanceUI.SendChat", chatID);
    // The bubble is not drawn here; it appears when a chat notice reaches Refresh.
    SendData::NewVoicePlayerChat(chatID);
    m_NewVoiceChatWindow.CloseWindow();
}
