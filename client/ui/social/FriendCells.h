#pragma once
// The notebook's friend cells, both recycled list cells: NotebookFriendItem
// (all friends, recommendations and the search result, and the two waiting
// lists) and the received-key cell FriendKeyElement. A friend cell draws and acts
// by its relation (FriendCellView); no action changes the store: the lists change
// when the friend flow answers.
//
// Names and self-introductions are the players' own text: they are drawn with
// rich text off, so markup in them shows as typed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/cards/CardListItem2.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class FriendData;
class FriendKeyData;
class ILoadAdapter;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// The rules of the friend pages, apart from any screen.
namespace FriendRules {
// A missing parameter reads 0 (and so refuses).
int32_t Param(int32_t id);
// Accepting an invitation: friends + 1 within e501_MaxFriendSize.
bool CanAccept(int32_t friendCount, int32_t maxFriendSize);
// Applying: the same friend count + 1 within e504_FriendApplyAcceptLimit.
bool CanApply(int32_t friendCount, int32_t applyAcceptLimit);
// Whether a training with this friend's card runs or waits to be collected.
bool IsInTraining(int32_t friendID);
// No sent-key record, or its time at or before the server time.
bool IsSendKeyAvailable(const FriendKeyData* sentRecord, int64_t now);
// Last login, then level, then id, all descending (a strict weak ordering).
bool FriendBefore(const FriendData& a, const FriendData& b);
void SortFriends(std::vector<std::shared_ptr<FriendData>>& list);
// Time ascending; equal times the larger friend id first.
bool KeyBefore(const FriendKeyData& a, const FriendKeyData& b);
void SortGetKey(std::vector<std::shared_ptr<FriendKeyData>>& list);
// "{0:D2}:{1:D2}" of (s mod 3600) / 60 and s mod 60 of the whole seconds.
std::string CoolDownText(double seconds);
}  // namespace FriendRules

// What both friend cell forms share. Relation 0 none, 1 friend, 2 candidate,
// 3 invitation received, 4 application sent (the scroll-list numbering).
class FriendCellView {
public:
    void Find(engine::GameObject* cell);
    void Draw(ILoadAdapter* loader);
    void Delete();
    void DeleteFriend();
    void SendKey();
    void Apply();
    void Accept();
    void ShowBuff();
    void CloseBuff();

    engine::Ref<engine::GameObject> m_Cell, m_Buff;
    std::shared_ptr<FriendData> m_FriendData;
    int32_t m_Relation = 0;
    bool m_SendKeyAvailable = false;
    engine::Ref<engine::UIText> m_Name, m_Lv, m_LastLogin, m_SelfInfo, m_CardSize, m_BuffText;
    engine::Ref<engine::Image> m_Avatar, m_AvatarFrame;
    std::unique_ptr<CardListItem2> m_MainCard;  // the friend's main card
    engine::Ref<engine::Button> m_BtnDelete, m_BtnSendKey, m_BtnApply, m_BtnAccept, m_BtnBuff;
};

class NotebookFriendItem : public ScrollViewCell {
public:
    enum ENotebookFriendItemType : int32_t {
        eNFIT_None = 0, eNFIT_AllFriend = 1, eNFIT_Apply = 2, eNFIT_Accept = 3, eNFIT_Waiting = 4
    };
    void Init(engine::GameObject* go) override;
    void SetView() override;

    std::shared_ptr<::FriendData> FriendData;
    int32_t NotebookFriendItemType = eNFIT_None;
    bool IsSendKeyAvailable = false;
    ILoadAdapter* IALoader = nullptr;
    FriendCellView m_View;
};

class FriendKeyElement : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override { SetData(); }
    void SetData();
    void GetKey();

    engine::Ref<engine::GameObject> m_Element;
    std::shared_ptr<FriendKeyData> m_KeyData;
    std::shared_ptr<::FriendData> m_FriendData;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::UIText> m_Name, m_Time;
    engine::Ref<engine::Image> m_Avatar, m_AvatarFrame;
};
