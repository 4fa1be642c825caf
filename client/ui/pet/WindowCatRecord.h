#pragma once
// The pet record window "window_cat_record": what the pet did and brought home,
// today and the two days before, one day per page, newest first. Closing it may
// start the pet's next tutorial.
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/pet/PetFlows.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ScrollRect;
class UIText;
}  // namespace engine

class WindowCatRecord : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void OnDestroyWindowUI() override;
    void SetData();
    // Older day and newer day.
    void PrevPage();
    void NextPage();

    ZyDB::PetData* m_PetData = nullptr;
    std::vector<PetRecordPage> m_DayPetEventRecords;
    int32_t m_Index = 0;

    // Read-outs.
    const std::vector<std::unique_ptr<CatRecordItem>>& Items() const { return m_Items; }

private:
    engine::Ref<engine::UIText> m_NameText, m_DateText;
    engine::Ref<engine::GameObject> m_NoData, m_PrevButton, m_NextButton, m_ItemTemplate;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    std::vector<std::unique_ptr<CatRecordItem>> m_Items;
};
