#pragma once
// A drop-down list of options. A click shows the list: the template (an
// inactive child holding a content rect with one item toggle) is shown as its
// own canvas over everything, with one item per option (the template item and
// copies of it, the item text and image filled from the option), and a blocker
// under it over the whole screen that hides the list when clicked. Choosing an
// item sets the value and hides the list. onValueChanged runs only on a change.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    const std::vector<OptionData>& options() const { return m_Options; }
    void SetOptions(std::vector<OptionData> o) { m_Options = std::move(o); RefreshShownValue(); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    int value() const { return m_Value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    RectTransform* templateRect() const { return m_Template.get(); }
    void SetTemplate(RectTransform* t) { m_Template = t; }
    UIText* captionText() const { return m_CaptionText.get(); }
    void SetCaptionText(UIText* t) { m_CaptionText = t; RefreshShownValue(); }
    Image* captionImage() const { return m_CaptionImage.get(); }
    void SetCaptionImage(Image* i) { m_CaptionImage = i; RefreshShownValue(); }
    UIText* itemText() const { return m_ItemText.get(); }
    void SetItemText(UIText* t) { m_ItemText = t; }
    Image* itemImage() const { return m_ItemImage.get(); }
    void SetItemImage(Image* i) { m_ItemImage = i; }

    void Show();
    void Hide();
    bool IsExpanded() const { return m_Expanded; }
    void RefreshShownValue();
    // The list's items while shown (the template item first).
    std::vector<Toggle*> items() const;

    PersistentEvent<int> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;

    // Template fields (the option texts come as a list).
    Ref<RectTransform> m_Template;
    Ref<UIText> m_CaptionText, m_ItemText;
    Ref<Image> m_CaptionImage, m_ItemImage;
    void SetOptionTexts(std::vector<std::string> texts);

protected:
    void Awake() override;
    void OnDisable() override;
    // Told just before the option list is made and just before it goes.
    virtual void OnListShowing() {}
    virtual void OnListHiding() {}

private:
    void Set(int v, bool notify);
    void OnSelectItem(int index);
    std::vector<OptionData> m_Options;
    int m_Value = 0;
    bool m_Expanded = false;
    Ref<GameObject> m_Blocker;
    std::vector<Ref<GameObject>> m_Copies;
    std::vector<Ref<Toggle>> m_Items;
    std::vector<Connection> m_ItemHooks;
};

}  // namespace engine
