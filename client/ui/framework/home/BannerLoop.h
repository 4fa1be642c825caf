#pragma once
// The home banner: a looping pager of up to five event pictures and, when the
// daily stages are open, their picture; a tap on a page enters its event through
// the event launcher or opens the story map in its daily mode.
#include <memory>
#include <string>

#include "client/tables/TableEnums.h"
#include "client/ui/widgets/lists/ScrollRectLoop.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
}  // namespace engine

namespace ZyUI {

enum class EBannerDataType : int32_t { eBDT_None = 0, eBDT_Activity = 1, eBDT_Daliy = 2 };

class ElementBannerData {
public:
    explicit ElementBannerData(std::shared_ptr<RecommendActivityQueryData> data)
        : m_BannerDataType(EBannerDataType::eBDT_Activity), m_BannerData(std::move(data)) {}
    ElementBannerData(EBannerDataType type, std::string iconName)
        : m_BannerDataType(type), m_IconName(std::move(iconName)) {}

    EBannerDataType m_BannerDataType = EBannerDataType::eBDT_None;
    std::string m_IconName;
    std::shared_ptr<RecommendActivityQueryData> m_BannerData;
};

class ElementBanner : public engine::Behaviour {
public:
    bool Init();
    void GetChilds();
    void FindChilds();
    void ClickBtnBanner();
    static bool CheckSystemUnlock(ERecommendActivityType type);

    EBannerDataType m_BannerDataType = EBannerDataType::eBDT_None;
    std::string m_IconName;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Button> m_Button;

protected:
    void Awake() override;
};

class BannerLoopTableViewCell : public TableViewCell<std::shared_ptr<ElementBannerData>> {
public:
    void UpdateContent(const std::shared_ptr<ElementBannerData>& item) override;
    ElementBanner* GetElement();
};

class BannerLoopTableViewController : public ScrollRectLoop<std::shared_ptr<ElementBannerData>> {
public:
    void Init();
    void Refresh() { SetData(); }
    void SetData();
    ElementBanner* GetNowData();
    void RunStart() { Start(); }

    bool bInit = false;
    bool m_HideGachaAdElement = true;

protected:
    // An empty banner has no page to turn to, and announces no turns.
    void Update() override {
        if (!tableData.empty()) ScrollRectLoop::Update();
    }
};

void RegisterBannerTypes();

}  // namespace ZyUI
