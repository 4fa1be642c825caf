#pragma once
// The base of the looping pager and its pages: a cached rectangle and a title.
// Also the page-dot pictures a pager reads from its own object.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

class ViewController : public engine::UIBehaviour {
public:
    // The component's own rectangle, fetched on first use and kept.
    engine::RectTransform* CachedRectTransform();
    virtual const std::string& Title() const { return m_Title; }
    virtual void SetTitle(std::string title) { m_Title = std::move(title); }

private:
    engine::Ref<engine::RectTransform> m_CachedRectTransform;
    std::string m_Title;
};

// The two dot pictures of a pager, set on the template.
class PagePoint : public engine::UIBehaviour {
public:
    std::shared_ptr<engine::Sprite> m_UnselectedPage, m_SelectedPage;
};
