#pragma once
// One bubble of the chat scene: a copy of the player's or the other side's bubble
// template, filled once, animated (typing indicator for the message's typing time,
// then the content) or at once (while a chat is fast-forwarded). The content is
// plain text, a sticker ("[Texture]", tested first) or a photo ("[Photo]") that
// opens full screen when tapped. The chat screen hears it through two callbacks:
// UpdateCallback (scroll to the newest bubble) and FinishCallback (exactly once
// per fill).
//
// Template children: "avatar" (picture), "balloon" (rect) with "balloon/txt",
// "inputing" (typing indicator), "texture" with "texture/img", "photo" with
// "photo/img" (picture and button).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class UIText;
}  // namespace engine
class ILoadAdapter;

class LineChatBox : public engine::Behaviour {
public:
    enum class EChatBoxState {
        eCBS_None = 0,
        eCBS_InputTyping = 1,
        eCBS_ShowContentID = 2,
        eCBS_ShowContentStr = 3,
        eCBS_ChatBoxEnd = 4,
    };
    enum class EChatBoxType { eCBT_None = 0, eCBT_ChatContent = 1, eCBT_PhotoImage = 2, eCBT_Texture = 3 };

    static constexpr const char* kTexture = "[Texture]";
    static constexpr const char* kPhoto = "[Photo]";
    static constexpr float kPictureHeight = 400.0f;

    engine::Ref<engine::Image> m_TalkerImg;
    engine::Ref<engine::RectTransform> m_ChatOutsideSize;
    engine::Ref<engine::RectTransform> m_LineChatBoxSize;
    engine::Ref<engine::UIText> m_TextContent;
    engine::Ref<engine::GameObject> m_Inputing;
    engine::Ref<engine::GameObject> m_Texture;
    engine::Ref<engine::Image> m_TextureImg;
    engine::Ref<engine::GameObject> m_PhotoIObj;
    engine::Ref<engine::Image> m_PhotoImg;
    engine::Ref<engine::Button> m_PhotoBtn;
    float m_inputTime = 0;
    int32_t m_talkID = 0;
    int32_t m_TargetType = 0;
    int32_t m_Target = 0;
    std::string m_Content;
    ILoadAdapter* IALoader = nullptr;
    std::string m_dialogData;
    EChatBoxState m_ChatBoxState = EChatBoxState::eCBS_None;
    bool m_ShowAni = true;
    bool m_InputUpdate = false;
    std::function<void()> UpdateCallback;
    std::function<void()> FinishCallback;

    void SetContenData(int32_t targetType, int32_t target, int32_t talkID, float inputTime);
    void SetContenData(const std::string& text);
    void QuickSetContentData(int32_t targetType, int32_t target, int32_t talkID, float inputTime);
    void QuickSetContentData(const std::string& text);
    void OpenFullPhoto();
    void ChangeState(EChatBoxState state);
    bool CheckIsTexture() const;
    bool CheckIsPhoto() const;
    void ActiveChatContent(EChatBoxType kind);
    void SwitchInputing(bool on);
    // "%n%", "%s%" and "%c%" ("cat" without a main pet).
    static std::string ChangeContext(const std::string& text);

protected:
    void Start() override;
    void Update() override;

private:
    void FindControls();
    void SetContentSize();
    void SetContent(int32_t talkID);
    void SetNowDialog();
    void DisableAllContainer();
    void RunUpdate();
    void RunFinish();
    bool m_Found = false;
    bool m_Bound = false;
};

// A timer component a bubble template may carry: while enabled it calls the
// static UpdateChat every m_NextDelayTime seconds.
class AutoUpdateChat : public engine::Behaviour {
public:
    float m_NextDelayTime = 5.0f;
    static void UpdateChat() {}
    void Chat();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
