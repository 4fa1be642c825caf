#pragma once
// An event slot of the home page and the event launcher: a tap runs the
// feature-lock check, the action of the record's type and the seen mark. The
// banner runs the same launcher with its own differences (ELauncher::Banner).
#include <memory>
#include <string>

#include "client/tables/TableEnums.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class RecommendActivityQueryData;
namespace engine {
class Button;
class Component;
class GameObject;
class Image;
}  // namespace engine

namespace ZyUI {

// The calendar's event page runs it too (ELauncher::Calendar): the reward-buff
// check is sent at once, the quiz opens on the event's group, questionnaires open nothing.
enum class ELauncher { Slot, Banner, Calendar };

// What one launch did, for the callers' logs and tests.
struct LaunchResult {
    bool refused = false;  // the lock check or the square-up stop
    bool seen = false;     // the seen mark ran
};

class MainMenuActivityItem {
public:
    MainMenuActivityItem(engine::GameObject* item, ILoadAdapter* loader);

    void GetChilds();
    void SetData();
    void SetHint();
    void ClickActivity();
    static bool CheckSystemUnlock(ERecommendActivityType type);
    // The launcher on a record. `alive` tells whether the caller still exists when a
    // window arrives (the banner's recharge window).
    static LaunchResult Launch(const std::shared_ptr<RecommendActivityQueryData>& record, ELauncher variant,
                               const engine::Ref<engine::GameObject>& alive = {});

    engine::Ref<engine::GameObject> m_Item;
    ILoadAdapter* m_IALoader = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::GameObject> m_Hint;
};

// An icon name from a record or an entry: loaded only as a plain asset name.
bool IsPlainIconName(const std::string& name);
void LoadRecordIcon(ILoadAdapter* loader, const std::string& name, engine::Component* image, bool request);

}  // namespace ZyUI
