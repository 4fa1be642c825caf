#pragma once
// The sort-and-filter window "window_filter" of the card list, the card
// compose and decompose pages, the wish pool list and the star-training friend
// list. It edits the filter of the stacked screen of its kind: key 0 the three
// sort flags, key 1 the four attribute flags, key 2 the five character flags.
#include <array>
#include <cstdint>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}  // namespace engine
namespace ZyUI {
class UI;
}  // namespace ZyUI

namespace ZyType {
enum EFilterUIType : int32_t {
    EFT_Card = 0,
    EFT_CardCompose = 1,
    EFT_CardDeCompose = 2,
    EFT_WishAllInfo = 3,
    EFT_WishLimitInfo = 4,
    EFT_StarTraining = 5,
};
}  // namespace ZyType

class WindowFilter : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    // The confirm button: writes the toggles back and redraws the screen's list.
    void ChangeSort();
    // Groups 2 and 3 keep one toggle on: the one switched off last comes back.
    void CheckSort2(engine::Toggle* toggle);
    void CheckSort3(engine::Toggle* toggle);

    // The screen whose filter the kind edits, when it is stacked.
    static ZyUI::UI* FilterScreen(int32_t type);
    // Flag list `key` of that screen's filter; null when it has none.
    static std::vector<bool>* FilterGroup(int32_t type, ZyUI::UI* screen, int32_t key);

    int32_t m_Type = ZyType::EFT_Card;
    std::vector<engine::Ref<engine::Toggle>> m_Sort1, m_Sort2, m_Sort3;

private:
    std::vector<engine::Ref<engine::Toggle>>& Group(int32_t key);
    void KeepOneOn(std::vector<engine::Ref<engine::Toggle>>& group, engine::Toggle* toggle);
    // Writes every toggle into the filter found for `screen`; false without one.
    bool WriteBack(ZyUI::UI* screen);
};
