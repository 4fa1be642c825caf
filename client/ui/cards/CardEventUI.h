#pragma once
// The card events screen ui_card_event: the heart rewards of stars 2 to 7 and one
// cell per story event of the card (messenger chat, feed post, call, news) with
// its unlock condition and whether the card has reached it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/tables/CardQueryTable.h"
#include "client/ui/cards/CardCells.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

class CardEventItem {
public:
    explicit CardEventItem(engine::GameObject* go);
    void GetChild();
    void SetData();
    // Done when the card's star reaches the event's, or, for the evolution event, once evolved.
    static bool IsDone(const CardEvent& event, const ::CardData& card);

    engine::Ref<engine::GameObject> m_Item, m_ToggleGet;
    engine::Ref<engine::GameObject> m_Locked;  // the mark of an event not unlocked yet
    engine::Ref<engine::Image> m_ImgEventType;
    engine::Ref<engine::UIText> m_TxtTitle, m_TxtGetWay, m_NameText;
    std::optional<CardEvent> m_Data;
    ILoadAdapter* IALoader = nullptr;
    const ::CardData* m_CardData = nullptr;
};

class CardEventUI : public MainMenu {
public:
    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void SetMenuState() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();

    const ::CardData* CardData() const { return m_CardData; }
    void SetCardData(const ::CardData* card) { m_CardData = card; }

    const ::CardData* m_CardData = nullptr;
    std::vector<std::unique_ptr<StarItem>> m_StarItems;
    engine::Ref<engine::GameObject> m_CardEventItem00;
    std::vector<std::unique_ptr<CardEventItem>> m_CardEventItems;

private:
    void GetChilds();
};
