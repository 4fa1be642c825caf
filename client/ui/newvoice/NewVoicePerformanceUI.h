#pragma once
// The new voice score battle played back: three phases, in phase p the members at
// position p of both teams perform a character segment and their three cards, the
// scores counting up on two bars, with the teammates' supports and the stickers.
// Scores are the client's own; the verdict comes from the server afterwards.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/store/social/NewVoiceDB.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Event.h"

class ZyMainMapQueryRow;
namespace engine {
class Animator;
class Button;
class Image;
class Slider;
class Tween;
class UIText;
}  // namespace engine

// The scores of one member for one battle.
class NewVoiceScoreData {
public:
    NewVoiceScoreData() = default;
    NewVoiceScoreData(const ZyDB::NewVoicePlayerData& member, const ZyMainMapQueryRow* row);
    int32_t ID() const { return m_ID; }
    int32_t CharacterScore() const { return m_CharacterScore; }
    const std::vector<int32_t>& CardScore() const { return m_CardScore; }
    int32_t SupportScore() const { return m_SupportScore; }
    // The character score plus every card score.
    int32_t MaxScore() const;

    int32_t m_ID = 0;
    int32_t m_CharacterScore = 0;
    std::vector<int32_t> m_CardScore;
    int32_t m_SupportScore = 0;
};

class NewVoicePerformanceUI;

class NewVoiceChatWindowItem {
public:
    NewVoiceChatWindowItem(NewVoicePerformanceUI* owner, engine::GameObject* cell);
    void SetData(ILoadAdapter* loader, int32_t chatID, const std::string& icon);
    void Chat();

    engine::Ref<engine::GameObject> m_Cell;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Button> m_Button;
    int32_t m_ChatID = 0;

private:
    NewVoicePerformanceUI* m_Owner = nullptr;
};

// The sticker window: a background that closes it, the sticker cells, a tween.
class NewVoiceChatWindow {
public:
    void Bind(NewVoicePerformanceUI* owner, engine::GameObject* window);
    void SetData(ILoadAdapter* loader);
    void OpenWindow();
    void CloseWindow();
    bool IsOpen() const;

    engine::Ref<engine::GameObject> m_Window, m_Background, m_Chat;
    engine::Ref<engine::Tween> m_Tweener;
    std::vector<std::unique_ptr<NewVoiceChatWindowItem>> m_Items;

private:
    NewVoicePerformanceUI* m_Owner = nullptr;
    engine::Connection m_Closed;
};

class NewVoicePerformanceUI : public MainMenu {
public:
    static constexpr const char* CharacterScoreAnimationName = "ui_newvoice_performance_character";
    static constexpr const char* CardScoreAnimationName = "ui_newvoice_performance_card";
    static constexpr int32_t kPhases = 3;
    static constexpr float kCountUpTime = 2.0f;
    static constexpr float kPhaseEndWait = 0.5f;

    // Where the phase loop stands.
    enum class ESegment { eS_None, eS_Character, eS_Card, eS_PhaseEnd, eS_WaitServer };

    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}
    // No back key: the battle ends only with the server's end.
    void OnBackKey() override {}

    void GetChilds();
    void SetData();
    void StartCharacterScore();
    void StartCardScore();
    void NextPhase();
    void SetScoreProgress();
    void RivalSupport(int32_t phase, int32_t memberID);
    void PlayerSupport(int32_t phase, int32_t memberID);
    void RivalChat(int32_t memberID, int32_t chatID);
    void PlayerChat(int32_t memberID, int32_t chatID);
    void OnSupport();
    void OnChat();
    void SendChat(int32_t chatID);

    int32_t m_CurrentPhase = 0;
    int32_t m_CurrentCard = 0;
    std::array<int32_t, kPhases> m_RivalCurrentScore{}, m_PlayerCurrentScore{};
    std::array<int32_t, kPhases> m_RivalSupportScore{}, m_PlayerSupportScore{};
    int32_t m_RivalCurrentCardScore = 0, m_PlayerCurrentCardScore = 0;
    std::array<NewVoiceScoreData, kPhases> m_RivalScoreData, m_PlayerScoreData;
    int32_t m_RivalMaxScore = 0, m_PlayerMaxScore = 0, m_MaxScore = 0;
    float m_CharacterPlayTime = 0, m_CardPlayTime = 0;
    NewVoiceChatWindow m_NewVoiceChatWindow;
    ESegment m_Segment = ESegment::eS_None;
    float m_Elapsed = 0;

    // One side of the stage.
    struct Side {
        engine::Ref<engine::UIText> m_Name, m_Total, m_Talk, m_CardScore;
        // The card's title on its foot: the member's name alone would read as the card's person.
        engine::Ref<engine::GameObject> m_CardName;
        engine::Ref<engine::UIText> m_CardNameTxt;
        engine::Ref<engine::Slider> m_Bar;
        engine::Ref<engine::GameObject> m_Win, m_Lose;
        engine::Ref<engine::Image> m_Card1, m_Card2;
        engine::Ref<engine::Image> m_Performer, m_PerformerFrame;
        engine::Ref<engine::GameObject> m_Bubble;
        engine::Ref<engine::Image> m_BubbleImage;
        engine::Ref<engine::Tween> m_BubbleTween;
        engine::Ref<engine::GameObject> m_SupportEffect;
        void Bind(engine::GameObject* root);
    };
    Side m_Rival, m_Player;
    engine::Ref<engine::Button> m_SupportBtn, m_ChatBtn;
    engine::Ref<engine::Animator> m_Animator;

protected:
    void Update() override;

private:
    // One step of the phase loop: the segment's time goes on by dt (0 at a segment's start).
    void Tick(float dt);
    void PlayClip(const char* name);
    void ShowCard(Side& side, const NewVoiceScoreData& score, const ZyDB::NewVoicePlayerData* member);
    void ShowPerformer(Side& side, const ZyDB::NewVoicePlayerData* member);
    void Chat(Side& side, int32_t chatID);
    void SupportEffect(Side& side, int32_t amount);
    void ScheduleRecorded();
    const ZyDB::NewVoicePlayerData* Member(const std::shared_ptr<ZyDB::NewVoiceTeam>& team) const;
    bool m_Found = false;
    uint32_t m_DelaySeq = 0;
    engine::Connection m_RivalBubbleEnd, m_PlayerBubbleEnd;
};
