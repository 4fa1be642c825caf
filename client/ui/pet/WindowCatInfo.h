#pragma once
// The two reward information windows: "window_cat_outinfo" lists what outings
// can bring, "window_cat_innerinfo" what the pet finds at home; one row per
// distinct reward (CatInfoEntries).
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/pet/PetHubCells.h"
#include "engine/core/Ref.h"

class CatQueryRow;
namespace engine {
class GameObject;
}

class WindowCatInfoBase : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void SetData();
    const std::vector<std::unique_ptr<CatInfoItem>>& Items() const { return m_Items; }

protected:
    virtual const std::vector<const CatQueryRow*>* Events() const = 0;

private:
    engine::Ref<engine::GameObject> m_ItemTemplate;
    std::vector<std::unique_ptr<CatInfoItem>> m_Items;
};

class WindowCatOutInfo : public WindowCatInfoBase {
protected:
    const std::vector<const CatQueryRow*>* Events() const override;
};

class WindowCatInnerInfo : public WindowCatInfoBase {
protected:
    const std::vector<const CatQueryRow*>* Events() const override;
};
