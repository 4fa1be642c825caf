#pragma once
// The small pet views a larger screen keeps: the pet walking in the hub's room,
// an indoor reward bubble, a decoration slot of the outing window and a reward
// row of the two reward information windows. Each is built on an element the
// host gives and finds its children under it.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ZyDB {
class PetData;
}
class CatControl;
class CatQueryRow;
class ILoadAdapter;
class ZyItemQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TweenPosition;
class UIText;
}  // namespace engine

// The pet in the hub's room: its walking controller on the same element, the
// outing-reward mark "reward", and the element as its button.
class CatPetEntity {
public:
    explicit CatPetEntity(engine::GameObject* element);
    void Init(ZyDB::PetData* pet);
    void Refresh();
    CatControl* GetCatControl() const { return m_CatControl.get(); }
    engine::GameObject* gameObject() const { return m_GameObject.get(); }
    ZyDB::PetData* PetData() const { return m_PetData; }
    bool IsOut() const { return m_IsOut; }
    void Tap();

    // The pet has at least one outing reward waiting.
    static bool HasOutdoorReward(int32_t petID);

private:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<CatControl> m_CatControl;
    engine::Ref<engine::GameObject> m_OutReward;
    ZyDB::PetData* m_PetData = nullptr;
    bool m_IsOut = false;
    engine::Connection m_Tap;
};

// An indoor reward bubble at one of the room's three reward points.
class CatInnerRewardItem {
public:
    // The room content's half width: bounds are fractions of -720..720.
    static constexpr float kHalfWidth = 720.0f;

    CatInnerRewardItem(engine::GameObject* element, ILoadAdapter* loader, int32_t location);
    void SetData(ZyDB::PetData* pet, int32_t count);
    bool IsActive() const;
    float Y() const;
    float LeftBound() const { return m_LeftBound; }
    float RightBound() const { return m_RightBound; }
    int32_t Location() const { return m_Location; }
    engine::GameObject* gameObject() const { return m_GameObject.get(); }
    void Tap();

    // A room x as a fraction 0..1 of the content (clamped).
    static float Bound(float x);

private:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::UIText> m_Text;
    engine::Ref<engine::TweenPosition> m_Bobbing;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_Location = 0;
    float m_LeftBound = 0, m_RightBound = 0;
    ZyDB::PetData* m_PetData = nullptr;
    engine::Connection m_Tap;
};

// One decoration slot of the outing window, bound to the slot's decoration row.
class CatOutEventEquipItem {
public:
    CatOutEventEquipItem(engine::GameObject* element, ILoadAdapter* loader, int32_t index);
    void SetData(ZyDB::PetData* pet);
    const ZyItemQueryRow* ItemQueryRow() const { return m_ItemQueryRow; }
    engine::GameObject* gameObject() const { return m_GameObject.get(); }

private:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::Button> m_AddButton;
    engine::Ref<engine::GameObject> m_Equip;
    engine::Ref<engine::Image> m_EquipImage;
    engine::Ref<engine::UIText> m_EquipText;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_Index = 0;
    const ZyItemQueryRow* m_ItemQueryRow = nullptr;
    ZyDB::PetData* m_PetData = nullptr;
    engine::Connection m_Tap;
};

// The reward of one travelling-cat event in an information window (the outing
// and the indoor windows' rows are twins).
class CatInfoItem {
public:
    CatInfoItem(engine::GameObject* element, ILoadAdapter* loader);
    void SetData(const CatQueryRow* row);
    engine::GameObject* gameObject() const { return m_GameObject.get(); }

private:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::GameObject> m_Images[3];  // line, FB, news
    engine::Ref<engine::UIText> m_NameText;
    ILoadAdapter* m_IALoader = nullptr;
};
using CatOutInfoItem = CatInfoItem;
using CatInnerInfoItem = CatInfoItem;

// The information windows' entries: the item rewards with distinct items (the
// first event naming each, in table order), then one slot each for reward types
// 2, 3 and 4 (the first event of that type, or none).
std::vector<const CatQueryRow*> CatInfoEntries(const std::vector<const CatQueryRow*>& events);
