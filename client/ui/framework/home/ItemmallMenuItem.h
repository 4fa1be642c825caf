#pragma once
// A discount package of the home page: the shop screens' item over its object,
// reached through their registration point; without it the object is only shown
// or hidden.
#include <memory>

#include "client/ui/framework/home/HomeServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class SShelvesInfoData;

namespace ZyUI {
class ItemmallMenuItem {
public:
    ItemmallMenuItem(engine::GameObject* go, ILoadAdapter* loader) : m_Object(go), m_Loader(loader) {}
    void SetData(std::shared_ptr<SShelvesInfoData> data) {
        m_Data = std::move(data);
        if (!m_Object) return;
        if (HomeScreenService::ItemmallMenuItem_SetData.Filled())
            HomeScreenService::ItemmallMenuItem_SetData.Call(m_Object.get(), m_Data, m_Loader);
        else
            m_Object->SetActive(m_Data != nullptr);
    }
    bool Update() { return m_Object && m_Data && HomeScreenService::ItemmallMenuItem_Update.Call(false, m_Object.get()); }
    engine::Ref<engine::GameObject> m_Object;
    ILoadAdapter* m_Loader = nullptr;
    std::shared_ptr<SShelvesInfoData> m_Data;
};
}  // namespace ZyUI
