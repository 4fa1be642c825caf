#pragma once
// The exterior change screen "ui_cat_change": the pet's exteriors (owned first)
// previewed on its figure without decorations, a change asked of the server,
// and the where-to-get window "window_getway_petexterior" for one not owned.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ZyDB {
class PetData;
}
class CatGraphic;
class ILoadAdapter;
class PetExteriorQueryRow;
class PetQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class Toggle;
class UIText;
}  // namespace engine

class CatChangeClassItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;

    const PetQueryRow* Row = nullptr;
    bool IsOn = false;
    int32_t Index = 0;

private:
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Image> m_Image;
    std::vector<engine::Ref<engine::Image>> m_Images;  // the template's own cat picture
    engine::Connection m_Changed;
};

class CatChangeExteriorItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;

    ILoadAdapter* IALoader = nullptr;
    const PetExteriorQueryRow* Row = nullptr;
    bool IsSelected = false;
    bool IsUsing = false;
    int32_t Index = 0;

private:
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Name;
    engine::Ref<engine::GameObject> m_Lock, m_Select, m_Using;
    engine::Connection m_Tap;
};

class CatChangeUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void SetData();
    void SetClass(const PetQueryRow* row);
    void SetExterior(const PetExteriorQueryRow* row);
    void Confirm();
    void Cancel();
    void Get();

    // Owned rows first, then the others, each by m_Sort; only m_Show 1.
    static std::vector<const PetExteriorQueryRow*> ExteriorOrder(const std::vector<const PetExteriorQueryRow*>& rows,
                                                                 const std::function<bool(int32_t)>& owned);
    enum class EConfirm { NotOwned, Busy, Sent };
    // What Confirm does for the previewed exterior (toasts and the request happen here).
    static EConfirm ConfirmExterior(const ZyDB::PetData* pet, const PetExteriorQueryRow* preview);
    // The exterior row of an id, else row 500.
    static const PetExteriorQueryRow* ExteriorOrFallback(int32_t id);

    ZyDB::PetData* m_PetData = nullptr;
    const PetQueryRow* m_SelectedPet = nullptr;
    std::vector<const PetQueryRow*> m_PetQueryRows;
    std::vector<const PetExteriorQueryRow*> m_PetExteriorQueryRows;
    const PetExteriorQueryRow* m_OriginPetExterior = nullptr;
    const PetExteriorQueryRow* m_SelectedPetExterior = nullptr;

    // Read-outs.
    CatGraphic* Graphic() const { return m_CatGraphic.get(); }
    ScrollView* ExteriorList() const { return m_ExteriorList.get(); }
    engine::GameObject* ConfirmButton() const { return m_ConfirmButton.get(); }
    engine::GameObject* CancelButton() const { return m_CancelButton.get(); }
    engine::GameObject* GetButton() const { return m_GetButton.get(); }

private:
    void GetChilds();
    bool m_Found = false;
    engine::Ref<ScrollView> m_ClassList, m_ExteriorList;
    engine::Ref<CatGraphic> m_CatGraphic;
    engine::Ref<engine::GameObject> m_ConfirmButton, m_CancelButton, m_GetButton;
};

class WindowGetWayPetExterior : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Buy();

    enum class EBuy { Nothing, Sent, GemOffer };
    // What the buy button does for a goods id (the request or the gem offer happens here).
    static EBuy BuyGoods(int32_t goodsID, int32_t* shortfall = nullptr);

    int32_t m_GetItemID = 0;
    const PetExteriorQueryRow* m_ItemQueryRow = nullptr;

private:
    engine::Ref<engine::Image> m_Icon, m_CurrencyIcon;
    engine::Ref<engine::UIText> m_Name, m_GetWayText, m_PriceText;
    engine::Ref<engine::GameObject> m_GetWay, m_BuyButton;
};
