#pragma once
// The complex event's four pop-ups: the outing memories with the collection goal,
// the extra score with its steps and missions, the timed story mails (a clock of
// the countdown manager redraws them every second) and the exchange shop. Each
// opening makes a new window; the records are the server's, never changed here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"

class ComplexActivityQueryRow;
class OutDoorQueryRow;
class RecommendActivityQueryData;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class Slider;
class UIText;
}  // namespace engine

// A memory cell: "open/btn_replay", "open/name".
class ComplexActivityEvent {
public:
    ComplexActivityEvent(engine::GameObject* item, const OutDoorQueryRow* data);
    void SetData();
    void Replay();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_ReplayBtn;
    engine::Ref<engine::UIText> m_Name;
    const OutDoorQueryRow* m_Data = nullptr;
};

class WindowComplexActivityEvent : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ComplexTargetType = 0;
    engine::Ref<engine::UIText> m_Title, m_ProcessTxt, m_TxtRewardItem;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::GameObject> m_NotFinish, m_Get, m_Event00;
    engine::Ref<engine::Image> m_ImgRewardItem;
    std::vector<std::unique_ptr<ComplexActivityEvent>> m_Events;
    const ComplexActivityQueryRow* missionData = nullptr;
    const ZyMainMapQueryRow* m_MainMapQueryRow = nullptr;
    // the collection goal and the memories collected towards it
    int32_t m_Goal = 0, m_Collected = 0;

private:
    void SetBasic();
    void SetMissionData();
    void SetEvents();
};

// A step cell: "content", "tag/txt".
class ComplexActivityStageReward {
public:
    explicit ComplexActivityStageReward(engine::GameObject* item);
    void SetData(const ComplexActivityQueryRow* data);
    // The "reached" mark: shown once the extra score has come to the step's score.
    void SetReached(int32_t score);

    engine::Ref<engine::GameObject> m_Item, m_Reached;
    engine::Ref<engine::UIText> m_Content, m_Score;
    const ComplexActivityQueryRow* m_Data = nullptr;
};

// A mission cell: "txt", "score", "finish".
class ComplexActivityExtraMission {
public:
    ComplexActivityExtraMission(engine::GameObject* item, const ComplexActivityQueryRow* data,
                                std::shared_ptr<RecommendActivityQueryData> oriData);
    void SetData();

    engine::Ref<engine::GameObject> m_Item, m_Get;
    engine::Ref<engine::UIText> m_Content, m_Score;
    const ComplexActivityQueryRow* m_Data = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_OriData;
};

class WindowComplexActivityExtra : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::UIText> m_SliderValue;
    engine::Ref<engine::GameObject> m_MissionItem;
    std::unique_ptr<ComplexActivityStageReward> m_ExtraScore[4];
    std::vector<std::unique_ptr<ComplexActivityExtraMission>> m_ExtraMissions;
};

// A mail cell: "txt", "hint" and the cell's own button.
class ComplexActivityMailItem {
public:
    explicit ComplexActivityMailItem(engine::GameObject* item);
    void SetData(const ComplexActivityQueryRow* data, std::shared_ptr<RecommendActivityQueryData> oriData);
    void UpdateCDTime();
    void GetStory();

    engine::Ref<engine::GameObject> m_Item, m_Hint;
    engine::Ref<engine::UIText> m_Txt;
    engine::Ref<engine::Button> m_Btn;
    const ComplexActivityQueryRow* m_Data = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_OriData;

private:
    int64_t m_UnlockTime = 0;  // 0: never unlocks
};

class WindowComplexActivityMail : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void UpdateCDTime();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ComplexTargetType = 0;
    std::vector<const ComplexActivityQueryRow*> m_ListData;
    std::unique_ptr<ComplexActivityMailItem> m_Items[6];
};

// An exchange cell: "soldout", "limittime", "img", "name", "price_icon", "price" and its own button.
class WindowComplexActivityShopItem {
public:
    explicit WindowComplexActivityShopItem(engine::GameObject* item);
    void SetData();
    void BuyItem();

    engine::Ref<engine::GameObject> m_Item, m_SoldOut;
    ILoadAdapter* IALoader = nullptr;
    const ComplexActivityQueryRow* m_Data = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_OriData;
    std::string m_CurrencyIconName;
    engine::Ref<engine::UIText> m_LimitTime, m_Name, m_PriceTxt;
    engine::Ref<engine::Image> m_MainImg, m_CurrencyImg;
    engine::Ref<engine::Button> m_Btn;
};

class WindowComplexActivityShop : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();
    void UpdateItem();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ComplexTargetType = 0;
    engine::Ref<engine::UIText> m_CurrencyTxt;
    engine::Ref<engine::Image> m_CurrencyIcon;
    ShopCommon::ClonedCells<WindowComplexActivityShopItem> m_Items;

private:
    std::vector<const ComplexActivityQueryRow*> ExchangeRows() const;
};

namespace ComplexActivityRules {
// Seconds left as "{0:d2}:{1:d2}:{2:d2}", hours not wrapped at 24.
std::string MailClock(int64_t secondsLeft);
// The unlock time of a "yyyyMMddHHmm" text; 0 (never) for any other text.
int64_t MailUnlockTime(const std::string& text);
// A whole-number limit text; false for anything else.
bool ReadLimit(const std::string& text, int32_t& limit);
}  // namespace ComplexActivityRules
