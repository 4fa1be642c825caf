#pragma once
// The discussion board of one card (window_card_discuss): its popular messages
// and a fresh random pick of the others, each with its likes and a report
// button, and the input for the player's own message with its 30-minute rule;
// and the report window of one message (window_card_report) with its reasons.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/store/player/CardMessageDB.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

class ZyCardQueryRow;
namespace engine {
class Button;
class Image;
class InputField;
class Toggle;
class ToggleGroup;
class UIText;
}  // namespace engine

namespace CardBoardText {
inline constexpr size_t kMessageLength = 25;  // UTF-16 units
inline constexpr size_t kCommentLength = 40;
inline constexpr int32_t kLeaveMessageCD = 1800;  // seconds from the own last message
// Banned words replaced with "*", then the first `units` UTF-16 units, never
// half of a surrogate pair.
std::string FixInput(std::string_view text, size_t units);
}  // namespace CardBoardText

// One message of the board.
class CardDiscussItem {
public:
    explicit CardDiscussItem(engine::GameObject* root);
    void SetData(CardMessagePtr message);
    void OnLike();
    void OnReport();

    CardMessagePtr m_Data;
    engine::Ref<engine::GameObject> m_Item, m_Hot, m_Reported;
    engine::Ref<engine::UIText> m_Name, m_Content, m_Likes;
    engine::Ref<engine::Button> m_LikeBtn, m_ReportBtn;
    engine::Ref<engine::Image> m_LikeImg;
};

class WindowCardDiscuss : public WindowUI {
public:
    // The card detail screen's discussion button: opens the board of the card and
    // asks the server for its messages after and before the known ones.
    static bool Open(const ZyCardQueryRow* card);

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();
    engine::GameObject* NewElement(engine::GameObject* tpl);
    void OnInput(const std::string& text);
    void OnSendMessage();

    engine::Ref<engine::UIText> m_CharNameTxt;
    engine::Ref<engine::InputField> m_MessageInputField;
    engine::Ref<engine::Button> m_SendBtn;
    engine::Ref<engine::GameObject> m_NoMessageGo, m_Template;
    std::vector<std::unique_ptr<CardDiscussItem>> m_CardDiscussList;
    const ZyCardQueryRow* CardData = nullptr;

private:
    void Leave(const std::string& text);
    bool m_Found = false;
};

class WindowCardReport : public WindowUI {
public:
    void GetChilds() override;
    void AddToggleToList(engine::Toggle* toggle);
    void OnInput(const std::string& text);
    void OnSend();
    void OnCancel();

    engine::Ref<engine::ToggleGroup> m_ReportToggleGroup;
    engine::Ref<engine::InputField> m_ReportInputField;
    engine::Ref<engine::Button> m_SendBtn, m_CancelBtn;
    CardMessagePtr Data;
    std::vector<engine::Ref<engine::Toggle>> m_ToggleList;

private:
    bool m_Found = false;
};
