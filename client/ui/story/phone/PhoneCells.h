#pragma once
// The phone hub's list cells: the chat and call-record cells, the news group and
// news history cells, and the feed's post, history and choice cells. Each is a
// plain object over one copy of a hidden template of the hub; the hub keeps them
// by position and refills them, and a cell given nothing hides itself. The call
// records, as many as the server keeps, are a recycling list's cells instead. Cells
// reach the hub through the screen manager (ui_phone) and do nothing without it.
#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DisplayFBData;
class ILoadAdapter;
class LineData;
class RecordData;
class ZyFBQueryRow;
class ZyNewsQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// What the chat and call-record cells share: talker, avatar, title, favour and marker.
class PhoneTalkItem {
public:
    PhoneTalkItem() = default;
    PhoneTalkItem(engine::GameObject* item, ILoadAdapter* loader);
    virtual ~PhoneTalkItem() = default;
    PhoneTalkItem(const PhoneTalkItem&) = delete;
    PhoneTalkItem& operator=(const PhoneTalkItem&) = delete;

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_TalkerName;
    engine::Ref<engine::Image> m_Avatar;
    engine::Ref<engine::UIText> m_Content;
    engine::Ref<engine::Button> m_ClickSelfBtn;
    engine::Ref<engine::UIText> m_HeartValue;
    engine::Ref<engine::Image> m_HeartSlider;
    engine::Ref<engine::GameObject> m_Unread;
    ILoadAdapter* m_IALoader = nullptr;

protected:
    // Finds the cell's elements and binds its tap.
    void Find(engine::GameObject* item);
    // Talker, title, avatar and favour of a row; the marker and the cell shown.
    void Fill(int32_t nameID, const std::string& title, const std::string& avatar, int32_t kind, int32_t typeID);
    virtual void ClickSelf() = 0;
};

class PhoneLineItem : public PhoneTalkItem {
public:
    PhoneLineItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(std::shared_ptr<LineData> line);
    void SetHint();
    void ClickSelf() override;

    std::shared_ptr<LineData> m_LineData;
};

// A call record's row, fed its record by the hub.
class PhoneRecordItem : public ScrollViewCell, public PhoneTalkItem {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override { SetData(m_RecordData); }
    void SetData(std::shared_ptr<RecordData> record);
    void SetHint();
    void ClickSelf() override;

    std::shared_ptr<RecordData> m_RecordData;
};

class PhoneNewsItem {
public:
    PhoneNewsItem(engine::GameObject* item, ILoadAdapter* loader, int32_t index);
    void SetData(const ZyNewsQueryRow* row);
    void SetHint();
    void OpenNews();
    void RemoveRedPoint();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::UIText> m_TitleText, m_ContentText;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::GameObject> m_Unread;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_Index = 0;
    const ZyNewsQueryRow* m_NewsQueryRow = nullptr;
};

class PhoneNewsHistoryItem {
public:
    PhoneNewsHistoryItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(const ZyNewsQueryRow* row);
    void OpenNews();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::UIText> m_TitleText;
    engine::Ref<engine::Image> m_Img;
    ILoadAdapter* m_IALoader = nullptr;
    const ZyNewsQueryRow* m_NewsQueryRow = nullptr;
};

// One post of the feed with its thread of up to five lines.
class PhoneFBItem {
public:
    static constexpr int32_t m_TalkerSize = 5;

    PhoneFBItem(engine::GameObject* item, ILoadAdapter* loader, int32_t index);
    void SetData(std::shared_ptr<DisplayFBData> post);
    void SetCharacter();
    void OpenReply();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Name, m_Location, m_Content;
    engine::Ref<engine::Image> m_Avatar, m_Img;
    engine::Ref<engine::GameObject> m_ReplyMessage, m_Message;
    engine::Ref<engine::UIText> m_TalkerTxt[m_TalkerSize];
    engine::Ref<engine::UIText> m_HeartValue;
    engine::Ref<engine::Image> m_HeartSlider;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_Index = 0;
    std::shared_ptr<DisplayFBData> m_DisplayFBData;

private:
    // Comment k, answer a or reply a of the row on thread line i; false hides it.
    bool SetComment(int32_t i, const ZyFBQueryRow& row, int32_t k);
    bool SetAnswer(int32_t i, const ZyFBQueryRow& row, int32_t a);
    bool SetReply(int32_t i, const ZyFBQueryRow& row, int32_t a);
};

class PhoneFBHistoryItem {
public:
    static constexpr int32_t kSources = 4;  // all, story, kizuna, normal

    explicit PhoneFBHistoryItem(engine::GameObject* item);
    void SetData(const ZyFBQueryRow* row);
    void OpenFB();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::Image> m_Sources[kSources];
    engine::Ref<engine::UIText> m_Text;
    engine::Ref<engine::GameObject> m_Lock;
    const ZyFBQueryRow* m_FBQueryRow = nullptr;
    bool m_IsLock = false;
};

// A choice of the feed's choice window: an own post to publish or an answer.
class FBTalkSelect {
public:
    explicit FBTalkSelect(engine::GameObject* item);
    void SetData();
    void ClickSendBtn();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Txt;
    std::string m_Content;
    int32_t m_SelectID = 0;
    int32_t m_FBID = -1;
    int32_t m_Type = 0;  // EPhoneUIReplyType
};
