#pragma once
// The moving parts of the message-elimination game, all plain objects driven by
// its screen's frame step: a scheduled comment, the comment object that scrolls
// across a lane and reacts to one tap, the lane, the typing talk line and the
// floating bubbles of the talk area.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class MessageEliminatePerformanceQueryRow;
class MessageEliminateTextQueryRow;
enum class EEliminateAction : int32_t;
namespace engine {
class Animator;
class BaseEventData;
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
class Tween;
class UIText;
}  // namespace engine

// One comment of the schedule: its performance row and the text drawn for it.
struct TimingBulletData {
    const MessageEliminatePerformanceQueryRow* Performance = nullptr;
    const MessageEliminateTextQueryRow* Text = nullptr;
};

class TextBullet {
public:
    static constexpr float DISAPPEAR_TIME = 0.3f;
    static constexpr float FIRST_EFFECT_TIME = 0.3f;
    static constexpr float DISAPPEAR_DESTROY_TIME = 1.0f;
    static constexpr const char* ADD_SCORE_ANIM_NAME = "mainstagebulletscreen_addscore";

    explicit TextBullet(engine::GameObject* go);
    void SetData(const TimingBulletData& data);
    void SetText(const std::string& text);
    void SetColor(engine::Color color);
    int32_t GetTrailNo() const { return m_TrailNo; }
    void SetTrailNo(int32_t n) { m_TrailNo = n; }
    EEliminateAction GetEliminateAction() const;
    // The comment's rectangle width, truncated.
    int32_t GetWidth() const;
    void SetFrom(engine::Vector3 from);
    void SetTo(engine::Vector3 to) { m_To = to; }
    void SetSpeed(engine::Vector3 speed) { m_Speed = speed; }
    // At or past its end, or faded out.
    bool IsEnd() const;
    void SetParent(engine::Transform* parent);
    void SetActive(bool on);
    void Update(float deltaTime);
    // Reset, then handed to OnBulletDestroy.
    void Destroy();
    void Reset();
    void ResetTweener();
    void StartTweener();
    // The pointer click: at most one counted tap.
    void OnClick(engine::BaseEventData* e);

    engine::UIText* Text() const { return m_Text.get(); }
    const TimingBulletData& BulletData() const { return m_TimingBulletData; }
    engine::GameObject* gameObject() const { return m_GameObject.get(); }
    bool HasClicked() const { return m_HasClicked; }
    bool IsSelected() const { return m_IsSelected; }
    engine::Vector3 From() const { return m_From; }
    engine::Vector3 To() const { return m_To; }
    engine::Vector3 Speed() const { return m_Speed; }

    std::function<int32_t(TextBullet*)> OnClickSetting;
    std::function<void(TextBullet*)> OnBulletDestroy;
    std::function<bool()> GetNoviceStatus;

private:
    void ShowEliminateEffect(float deltaTime);
    void ShowDisappear(float deltaTime);

    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::UIText> m_Text;
    engine::Ref<engine::GameObject> m_E1401, m_E1401_2, m_AddScore, m_SubScore;
    engine::Ref<engine::RectTransform> m_Line1, m_Line2;
    engine::Ref<engine::Animator> m_AddScoreAnimator;
    engine::Ref<engine::UIText> m_AddScoreText, m_SubScoreText, m_SubScoreEffectText;
    engine::Ref<engine::Tween> m_SubScoreTweener;
    int32_t m_TrailNo = 0;
    engine::Vector3 m_From{}, m_To{}, m_Speed{-1, 0, 0};
    bool m_IsSelected = false, m_HasClicked = false, m_Disappeared = false;
    float m_ShowDisappearTimer = 0, m_EffectShowTimer = 0;
    TimingBulletData m_TimingBulletData;
};

class BulletTrail {
public:
    static constexpr int32_t MOVING_TIME = 5;

    BulletTrail(int32_t trailNo, engine::Transform* anchor, engine::RectTransform* parentRect);
    bool IsValid() const { return !m_TextBulletList.empty(); }
    // Launches the comment just outside the right edge towards the left one.
    bool AddTextBullet(TextBullet* bullet);
    void Update(float deltaTime);
    void RemoveBullet(TextBullet* bullet);
    engine::Transform* Anchor() const;
    const std::vector<TextBullet*>& Bullets() const { return m_TextBulletList; }

    // Launch geometry: from = screen width / 2 + comment width / 2 (each truncated),
    // speed = (2 × from × scale, truncated) / −(MOVING_TIME).
    static int32_t HalfDistance(float screenWidth, int32_t bulletWidth);
    static int32_t SpeedX(int32_t half, float horizontalScale);

private:
    engine::Ref<engine::RectTransform> m_ParentRectTs;
    engine::Ref<engine::GameObject> m_Ts;
    std::vector<TextBullet*> m_TextBulletList, m_DestroyBulletList;
    int32_t m_TrailNo = 0;
};

class ShowTyping {
public:
    static constexpr float MAX_TYPING_TIME = 3.0f;
    static constexpr float SHOW_ALL_COMMENT_TIME = 1.0f;

    ShowTyping(engine::UIText* talkText, engine::UIText* hintText);
    bool IsTyping() const { return m_IsTyping; }
    float TypingTime() const;
    void StartTyping(const std::string& text);
    void StopTyping();
    void Typing(float deltaTime);
    float Speed() const { return m_Speed; }

    std::function<void()> OnTypeFinish;

    // Characters (UTF-8 code points) of a text, and its first n characters.
    static int32_t Length(const std::string& text);
    static std::string Prefix(const std::string& text, int32_t n);

private:
    engine::Ref<engine::UIText> m_TargetText, m_HintText;
    bool m_IsTyping = false;
    float m_TypingTimer = 0, m_Speed = 0.5f, m_WaitTimer = 0;
    int32_t m_TypeCount = 0, m_Length = 0;
    std::string m_TypeComment;
};

class BulletScreenBubble {
public:
    explicit BulletScreenBubble(engine::GameObject* go);
    void SetData(float x);
    void SetActive(bool on);
    void Destroy();
    void Reset();
    engine::GameObject* gameObject() const { return m_GameObject.get(); }

    std::function<void(BulletScreenBubble*)> OnBubbletDestroy;
    engine::Ref<engine::Tween> m_Appear, m_Move, m_Disappear;

private:
    engine::Ref<engine::GameObject> m_GameObject, m_Img0, m_Img1;
    engine::Ref<engine::CanvasGroup> m_Img;
};
