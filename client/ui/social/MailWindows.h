#pragma once
// The mail pieces of the notebook: the mail cell of the mail tab (MailElement),
// the window of one mail with its attachments and claim (window_mail,
// WindowMail), the attachment cell (WindowMailElement) and the list of what a
// take-all brought (window_getallmail, WindowGetAllMail). Claiming is the
// server's: the window sends the claim and closes; the mail flow redraws.
//
// Sender, title and body are the sender's own text: their text widgets draw
// them with rich text off, so markup in them shows as typed.
#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/lists/ScrollView.h"

class ILoadAdapter;
class ItemUpdateData;
class MailData;
class ZyItemData;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

namespace MailTexts {
// Text 5502 with the sender's name.
std::string From(const std::string& sender);
// Text 5501 with year, month, day, hour and minute of the deadline in local time.
std::string Deadline(int64_t mailTime);
}  // namespace MailTexts

// The mail tab's recycled cell, fed a mail and its row by the screen.
class MailElement : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override { SetData(Index); }
    // No mail hides the cell and names it "Empty"; else it draws m_Data and is
    // named after the index.
    void SetData(int32_t index);
    void OpenMail();

    int32_t Index = 0;
    engine::Ref<engine::GameObject> m_Element;
    engine::Ref<engine::Image> m_MainImg;
    engine::Ref<engine::UIText> m_Title, m_Sender, m_TimeEnd;
    engine::Ref<engine::Button> m_DetailBtn;
    std::shared_ptr<MailData> m_Data;
    ILoadAdapter* IALoader = nullptr;
};

class WindowMailElement {
public:
    explicit WindowMailElement(engine::GameObject* element);
    void SetData(ILoadAdapter* loader);

    engine::Ref<engine::GameObject> m_Element;
    std::shared_ptr<ZyItemData> m_Data;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Name, m_Num;
    engine::Ref<engine::GameObject> m_Mask, m_Clip;
    engine::Ref<engine::Image> m_RarityImage, m_FrameRarityImage;
    engine::Ref<engine::Image> m_RarityImages[5];  // N, NH, R, SR, SSR
};

// The attachment template and the cells made from it.
class MailItemList {
public:
    void Find(engine::GameObject* itemTemplate);
    // One cell per item in order; surplus cells hide; the template hides.
    void Fill(const std::vector<std::shared_ptr<ZyItemData>>& items, ILoadAdapter* loader);

    engine::Ref<engine::GameObject> m_Item00;
    std::vector<std::unique_ptr<WindowMailElement>> m_Items;
};

class WindowMail : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void GetBtnClick();
    // Sends the claim and closes.
    void Claim();

    std::shared_ptr<MailData> m_Data;
    engine::Ref<engine::UIText> m_Title, m_From, m_Time, m_Content;
    engine::Ref<engine::Button> m_GetBtn;
    MailItemList m_List;
};

class WindowGetAllMail : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    std::shared_ptr<ItemUpdateData> m_ItemDatas;
    MailItemList m_List;
};
