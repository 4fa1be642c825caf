/*
 * Runs a dropdown whose open list is its own template object. Show checks the template, puts a
 * click-catching blocker under the list, builds one row per option and activates the template;
 * Hide undoes this and leaves the template ready for the next time. Picking a row goes through
 * OnSelectItem to Set, which stores the value, refreshes the caption and tells listeners, and then
 * to Hide. Everything created for an open list is tracked in m_Blocker, m_Copies, m_Items and
 * m_ItemHooks.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Clone.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITypes.h"

namespace engine {

namespace {

// The path of `target` below `root` ("" for the root itself); false when it is not below.
bool RelativePath(const GameObject* root, const GameObject* target, std::string& path) {
    // Gathers the objects from the target upwards, leaving out the root, then joins the names in
    // reverse. A Label inside Row inside the root gives "Row/Label".
    std::vector<const GameObject*> chain;
    for (const GameObject* o = target; o; o = o->parent()) {
        if (o == root) {
            path.clear();
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!path.empty()) path += '/';
                path += (*it)->name();
            }
            return true;
        }
        chain.push_back(o);
    }
    return false;
}

// An empty path means the root itself, matching what RelativePath produces.
GameObject* Follow(GameObject* root, const std::string& path) { return path.empty() ? root : root->FindChild(path); }

}  // namespace

// --- Dropdown ----------------------------------------------------------------------

void Dropdown::Awake() {
    Selectable::Awake();
    if (RectTransform* t = m_Template.get()) t->gameObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // Closes an open list first, so that its blocker and row copies do not stay behind.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetOptionTexts(std::vector<std::string> texts) {
    // The value is kept, unlike in ClearOptions. If it lies past the new end, the caption is shown
    // empty.
    m_Options.clear();
    AddOptions(texts);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) m_Options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    // Goes back to 0 without raising onValueChanged.
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    const int count = static_cast<int>(m_Options.size());
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs its upper bound to be no less than the lower.
    const int nv = count == 0 ? 0 : std::clamp(v, 0, count - 1);
    if (nv == m_Value) return;
    m_Value = nv;
    // Value and caption are both up to date before listeners run.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = (m_Value >= 0 && static_cast<size_t>(m_Value) < m_Options.size()) ? &m_Options[m_Value] : nullptr;
    if (UIText* cap = m_CaptionText.get()) cap->SetText(o ? o->text : std::string());
    if (Image* img = m_CaptionImage.get()) {
        img->SetSprite(o ? o->image : nullptr);
        // The image component is switched off when the option has no sprite, instead of being left
        // with an empty one.
        img->SetEnabled(o && o->image);
    }
}

std::vector<Toggle*> Dropdown::items() const {
    std::vector<Toggle*> out;
    // Destroyed rows are left out, so a position in the result matches the option index only while
    // all rows exist.
    for (auto& r : m_Items)
        if (r) out.push_back(r.get());
    return out;
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || m_Expanded) return;
    RectTransform* tpl = m_Template.get();
    // The template is inactive while the list is closed, so the search has to include inactive
    // objects.
    Toggle* item = tpl ? tpl->gameObject()->GetComponentInChildren<Toggle>(true) : nullptr;
    GameObject* content = item ? item->gameObject()->parent() : nullptr;
    // The item must lie below the template, because its parent receives the copies and is resized;
    // were the template itself the item, that parent would be outside the list.
    if (!tpl || !item || item->gameObject() == tpl->gameObject() || !content ||
        !dynamic_cast<RectTransform*>(content->transform())) {
        Debug::LogError("The dropdown template is not valid. The template must have a child GameObject with a Toggle "
                        "component serving as the item.");
        return;
    }
    Canvas* root = GetComponent<Canvas>() ? GetComponent<Canvas>()->rootCanvas()
                                           : (gameObject()->GetComponentInParent<Canvas>()
                                                  ? gameObject()->GetComponentInParent<Canvas>()->rootCanvas()
                                                  : nullptr);
    const int baseOrder = root ? root->sortingOrder() : 0;
    // Called only once the template has passed the check, so a refused Show does not reach it.
    OnListShowing();

    // The blocker: over the whole screen, under the list.
    GameObject* blocker = GameObject::Create("Blocker", root ? root->gameObject() : nullptr);
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->SetAnchorMin({0, 0});
    brt->SetAnchorMax({1, 1});
    brt->SetSizeDelta({0, 0});
    brt->SetAnchoredPosition({0, 0});
    auto* bc = blocker->AddComponent<Canvas>();
    bc->SetOverrideSorting(true);
    // One below the list's order: over a root with order 5 the blocker gets 30004 and the list
    // 30005, so clicks on the list reach it first.
    bc->SetSortingOrder(baseOrder + 29999);
    blocker->AddComponent<GraphicRaycaster>();
    // The raycaster needs a graphic to hit, and this one is clear, so clicks beside the list land
    // on the button without anything being seen.
    auto* bg = blocker->AddComponent<EmptyGraphic>();
    bg->SetColor(Color::clear());
    blocker->AddComponent<Button>()->onClick.AddListener([self = Ref<Dropdown>(this)] {
        if (self) self->Hide();
    });
    m_Blocker = blocker;

    GameObject* list = tpl->gameObject();
    // These components stay on the template after Hide, so later calls find them and add no second
    // set.
    auto* lc = list->GetComponent<Canvas>() ? list->GetComponent<Canvas>() : list->AddComponent<Canvas>();
    lc->SetOverrideSorting(true);
    lc->SetSortingOrder(baseOrder + 30000);
    if (!list->GetComponent<GraphicRaycaster>()) list->AddComponent<GraphicRaycaster>();

    RegisterUITypes();  // the item copies are made of the toolkit's registered widgets
    auto* itemRect = dynamic_cast<RectTransform*>(item->transform());
    const float step = itemRect ? itemRect->rect().height : 0;
    std::string textPath, imagePath;
    // Paths are taken relative to the item so that the same label and image can be found again
    // inside each copy.
    const bool hasText = m_ItemText && RelativePath(item->gameObject(), m_ItemText->gameObject(), textPath);
    const bool hasImage = m_ItemImage && RelativePath(item->gameObject(), m_ItemImage->gameObject(), imagePath);
    m_Items.clear();
    m_ItemHooks.clear();
    m_Copies.clear();
    for (size_t i = 0; i < m_Options.size(); ++i) {
        // Row 0 is the template's item itself. Three options therefore make two copies, and only
        // those go into m_Copies to be destroyed by Hide.
        GameObject* row = item->gameObject();
        if (i > 0) {
            row = Instantiate(item->gameObject(), content, item->gameObject()->name() + " " + std::to_string(i));
            m_Copies.emplace_back(row);
        }
        row->SetActive(true);
        // Rows go downwards from the item: with a step of 20 and the item at y -10, they sit at
        // -10, -30 and -50.
        if (auto* rr = dynamic_cast<RectTransform*>(row->transform()); rr && itemRect)
            rr->SetAnchoredPosition({itemRect->anchoredPosition().x, itemRect->anchoredPosition().y - step * i});
        if (hasText)
            if (GameObject* t = Follow(row, textPath))
                if (auto* txt = t->GetComponent<UIText>()) txt->SetText(m_Options[i].text);
        if (hasImage)
            if (GameObject* t = Follow(row, imagePath))
                if (auto* img = t->GetComponent<Image>()) {
                    img->SetSprite(m_Options[i].image);
                    img->SetEnabled(m_Options[i].image != nullptr);
                }
        auto* toggle = row->GetComponent<Toggle>();
        // Marking the current row must not count as a pick, so it is done without notifying.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == m_Value);
        const int index = static_cast<int>(i);
        // The new state is ignored, so clicking the row already marked, which may turn it off,
        // still counts as a pick: Set finds no change and the list closes.
        m_ItemHooks.push_back(toggle->onValueChanged.Add([self = Ref<Dropdown>(this), index](bool) {
            if (self) self->OnSelectItem(index);
        }));
        m_Items.emplace_back(toggle);
    }
    // The loop never touched the item, which would otherwise show as a row without an option. The
    // next Show with options activates it again.
    if (m_Options.empty()) item->gameObject()->SetActive(false);
    // The content grows with the rows: four options at a step of 20 make it 80 high.
    if (auto* crt = dynamic_cast<RectTransform*>(content->transform()))
        crt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, step * static_cast<float>(m_Options.size()));
    // Activated last, so the list appears with its rows already filled and placed.
    list->SetActive(true);
    m_Expanded = true;
}

void Dropdown::Hide() {
    // Hide is reached from the blocker, a pick, cancel and disabling, so a call on a closed list
    // has to be harmless.
    if (!m_Expanded) return;
    OnListHiding();
    // Cleared before the teardown, so a further Hide set off by the steps below returns at once.
    m_Expanded = false;
    m_ItemHooks.clear();
    m_Items.clear();
    // The template's item is not among the copies and survives for the next Show.
    for (auto& c : m_Copies)
        if (c) Destroy(c.get());
    m_Copies.clear();
    if (GameObject* b = m_Blocker.get()) Destroy(b);
    m_Blocker = nullptr;
    if (RectTransform* t = m_Template.get()) t->gameObject()->SetActive(false);
    // Selection returns to the dropdown only if it is still active.
    if (IsActive()) Select();
}

void Dropdown::OnSelectItem(int index) {
    // Listeners run while the list is still open; if one closes it, the Hide that follows does
    // nothing.
    Set(index, true);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace engine
