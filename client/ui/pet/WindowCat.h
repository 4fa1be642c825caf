#pragma once
// The feeding and outfit window "window_cat": the pet's name, figure and three
// decoration slots above two pages behind toggles, the pet page (every pet food
// and decoration with the amounts held) and the shop page (the pet shop's goods,
// a detail panel and the buy button that opens "window_cat_buy").
#include <array>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/pet/PetFlows.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CatGraphic;
class ItemDB;
class ZyItemData;
namespace ZyUI {
class WindowNoviceTeaching;
}
class ScrollView;
class ShopInfoData;
namespace engine {
class GameObject;
class Image;
class Toggle;
class UIText;
}  // namespace engine

// A cell of the shop page, over a copy of the shop cell template.
class WindowCatShopItem {
public:
    explicit WindowCatShopItem(engine::GameObject* element);
    void SetData(ILoadAdapter* loader, std::shared_ptr<ShopInfoData> goods, const ShopInfoData* selected);
    engine::GameObject* gameObject() const { return m_GameObject.get(); }
    const std::shared_ptr<ShopInfoData>& Goods() const { return m_ShopInfoData; }

private:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::GameObject> m_Select;  // the effect "e0008"
    engine::Ref<engine::Image> m_CurrencyIcon;
    engine::Ref<engine::UIText> m_PriceText, m_NameText;
    ShopCommon::ItemPicture m_Picture;
    std::shared_ptr<ShopInfoData> m_ShopInfoData;
    engine::Connection m_Tap;
};

// The tutorial's sample items, put into the inventory for one step and taken
// out again on every way out (the step's end, the window's end, a stop). A
// sample goes under UID 0, or under a free negative UID when the player holds
// an entry under 0, so the player's own entries are never changed.
class PetTeachingSamples {
public:
    PetTeachingSamples() = default;
    PetTeachingSamples(const PetTeachingSamples&) = delete;
    PetTeachingSamples& operator=(const PetTeachingSamples&) = delete;
    ~PetTeachingSamples() { RemoveAll(); }
    void Add(const ZyItemQueryRow* row);
    void Remove(int32_t itemID);
    void RemoveAll();
    bool Holds(int32_t itemID) const;

private:
    struct Sample {
        int32_t itemID = 0;
        int32_t type = 0;
        int32_t uid = 0;
    };
    void Take(const Sample& s) const;
    ItemDB* m_Store = nullptr;  // a new store (a return to login) is not touched
    std::vector<Sample> m_Samples;
};

class WindowCat : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();
    void SetPetData();
    void SetShopData();
    void SetShopItemData();
    void SetToggleOn(bool isItemPage);
    void SelectShopItem(const std::shared_ptr<ShopInfoData>& goods);
    void BuyButton();
    // Tutorial steps 2 (feeding) and 3 (a decoration), played in the client only.
    void SetNoviceTeaching();
    void ThirdHint();
    const PetTeachingSamples& Samples() const { return m_Samples; }
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;

    ZyDB::PetData* m_SelectedPetData = nullptr;
    std::vector<const ZyItemQueryRow*> m_PetItemQueryRows;
    std::shared_ptr<ShopInfoData> m_SelectedShopInfoData;
    std::vector<std::unique_ptr<WindowCatShopItem>> m_WindowCatShopItems;

    // Read-outs.
    ScrollView* PetList() const { return m_ScrollView.get(); }
    CatGraphic* Graphic() const { return m_CatGraphic.get(); }

private:
    struct Slot {
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::UIText> amount;
    };
    engine::Ref<engine::UIText> m_NameText;
    engine::Ref<engine::GameObject> m_Status, m_PrevPet, m_NextPet;
    engine::Ref<CatGraphic> m_CatGraphic;
    std::array<Slot, 3> m_Slots;
    engine::Ref<engine::Toggle> m_ItemToggle, m_ShopToggle;
    engine::Ref<ScrollView> m_ScrollView;
    engine::Ref<engine::GameObject> m_ShopItemTemplate;
    // Detail panel.
    ShopCommon::ItemPicture m_DetailPicture;
    engine::Ref<engine::UIText> m_DetailName, m_DetailFood, m_DetailInfo, m_DetailHave, m_DetailPrice;
    engine::Ref<engine::Image> m_DetailCurrency;
    bool m_ListReady = false;
    engine::Routine SecondHint();
    void ShowSecondHint();
    WindowCatPetItem* TeachingCell(EZyItemType type) const;
    void StopTeaching();
    PetTeachingSamples m_Samples;
    const ZyItemQueryRow* m_TeachFood = nullptr;
    const ZyItemQueryRow* m_TeachDeco = nullptr;
    engine::RoutineHandle m_HintRoutine;

protected:
    void OnDestroyWindowUI() override;
};
