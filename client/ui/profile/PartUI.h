#pragma once
// The lessons screen ui_part: the four base attributes with a preview of what the
// pending lessons bring, six lesson slots with their countdowns (one lesson runs,
// the others wait behind it), the chooser of lesson items, collect all and finish
// at once for gems. Redraws on 0 and 63, counts down on 64.
//
// A finished lesson collected here is hidden at once and the store left as it is;
// the server's answer (or any redraw) draws the slots from the store again, so a
// refused collection comes back.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/store/player/CharData.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"

class ILoadAdapter;
class PartItemData;
class ZyItemData;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class PartAttrItem {
public:
    PartAttrItem(engine::GameObject* item, EBaseAttrDataType type);
    void SetData();
    // Σ experience of every lesson in the list that trains the attribute.
    static int32_t PendingExp(EBaseAttrDataType type);

    engine::Ref<engine::GameObject> m_Item;
    EBaseAttrDataType m_BaseAttrDataType{};
    engine::Ref<engine::UIText> m_LvTxt, m_ValueTxt, m_GainTxt;
    engine::Ref<engine::Image> m_ExpBar, m_PreviewBar;
    engine::Ref<engine::GameObject> m_Up;
};

class PartTrainingItem {
public:
    PartTrainingItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(PartItemData* data);
    void UpdateTime();
    void Onclick();
    void Cancel();
    // "{0:d2}:{1:d2}" of whole minutes (more than two digits when needed) and seconds.
    static std::string TimeText(int32_t seconds);

    engine::Ref<engine::GameObject> m_Item, m_NotUse, m_Use;
    engine::Ref<engine::Image> m_Img, m_AttrIcon;
    std::array<engine::Ref<engine::Image>, 4> m_AttrImgs;
    engine::Ref<engine::UIText> m_Name, m_AttrTxt, m_CDTime;
    engine::Ref<engine::GameObject> m_Completed, m_Using;
    engine::Ref<engine::Button> m_CancelBtn;
    ILoadAdapter* IALoader = nullptr;
    PartItemData* m_Data = nullptr;
};

class PartPartItem {
public:
    PartPartItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(std::shared_ptr<ZyItemData> item, int32_t position);
    void UseItem();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::UIText> m_Count, m_Time, m_Name;
    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<ZyItemData> m_Data;
};

class PartUI : public MainMenu {
public:
    static constexpr size_t kSlots = 6;

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void UpdateCDTime();
    void SetNowCharPlay(int32_t figure);
    void OpenPartArea();
    void ClosePartArea();
    void FastFinish();
    void AllGet();
    void ToItemmall();
    // unit × ceil(seconds ÷ 60) over the running and queued lessons, the division in float.
    static int32_t FastFinishCost();
    // The slot was collected here: hidden until the store is drawn again.
    void Collected(const PartItemData* data);
    // The lessons drawn: the store's list without those collected here.
    std::vector<PartItemData*> Lessons() const;

    std::array<std::unique_ptr<PartAttrItem>, 4> m_PartAttrItems;
    engine::Ref<engine::GameObject> m_Attrs;
    std::array<std::unique_ptr<PartTrainingItem>, kSlots> m_PartTrainingItems;
    engine::Ref<engine::UIText> m_UsingText;
    engine::Ref<engine::Button> m_FinishButton, m_GetAllButton;
    std::array<engine::Ref<engine::GameObject>, 5> m_Charactrers;
    engine::Ref<engine::GameObject> m_PartArea, m_EmptyMessage;
    engine::Ref<engine::Button> m_AddButton, m_CloseButton;
    ShopCommon::ClonedCells<PartPartItem> m_PartPartItems;
    bool m_IsShowNovice = false;

private:
    void GetChilds();
    bool m_Found = false;
    std::set<const PartItemData*> m_Collected;
};
