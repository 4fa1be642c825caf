/*
 * Edits the filter flags of a stacked screen through three groups of toggles. GetChilds collects
 * the toggles, Init copies the screen's flags into them, and from then on the toggles hold the
 * pending edits. Confirming runs ChangeSort, which writes them back through the same FilterGroup
 * lookup, redraws the list and closes the window; cancelling closes it with nothing written.
 * m_Type picks the screen and has to be set before Init, which already reads it.
 */
#include "client/ui/widgets/windows/WindowFilter.h"

#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "client/ui/wish/WishInfoUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using namespace ZyType;
using EUI = UIName::EUI;

namespace {
// The position of a name in these lists is the index of its flag in the filter, so reordering them
// would attach toggles to other flags.
const char* const kSort1[] = {"toggle_rare", "toggle_lv", "toggle_star"};
const char* const kSort2[] = {"toggle_value01", "toggle_value02", "toggle_value03", "toggle_value04"};
const char* const kSort3[] = {"toggle_char01", "toggle_char02", "toggle_char03", "toggle_char04", "toggle_char05"};

// Uses find rather than operator[], so asking for a key the filter lacks yields null and does not
// insert an empty list.
template <class Map>
std::vector<bool>* Lookup(Map& filter, int32_t key) {
    auto it = filter.find(key);
    return it == filter.end() ? nullptr : &it->second;
}
}  // namespace

void WindowFilter::GetChilds() {
    engine::GameObject* root = gameObject();
    engine::Ref<WindowFilter> self(this);
    auto find = [&](const char* group, const char* const* names, size_t n, std::vector<engine::Ref<engine::Toggle>>& out,
                    void (WindowFilter::*check)(engine::Toggle*)) {
        for (size_t i = 0; i < n; ++i) {
            auto* t = UIElement::Get<engine::Toggle>(root, engine::Format(group, names[i]));
            // A toggle that isn't found is still stored as an empty entry, so later ones keep
            // their index: without toggle_value03, toggle_value04 is still entry 3.
            out.emplace_back(t);
            if (t && check)
                t->onValueChanged.AddListener([self, t, check](bool) {
                    if (self) (self.get()->*check)(t);
                });
        }
    };
    // The first group gets no listener, so all of its toggles may be off at once.
    find("window/sort01/{0}", kSort1, 3, m_Sort1, nullptr);
    find("window/sort02/{0}", kSort2, 4, m_Sort2, &WindowFilter::CheckSort2);
    find("window/sort03/{0}", kSort3, 5, m_Sort3, &WindowFilter::CheckSort3);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_ok"))
        b->onClick.AddListener([self] { if (self) self->ChangeSort(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_cancel"))
        b->onClick.AddListener([self] { if (self) self->ClickWindowOutSide(); });
}

std::vector<engine::Ref<engine::Toggle>>& WindowFilter::Group(int32_t key) {
    return key == 0 ? m_Sort1 : key == 1 ? m_Sort2 : m_Sort3;
}

ZyUI::UI* WindowFilter::FilterScreen(int32_t type) {
    switch (type) {
        case EFT_Card:
        case EFT_CardCompose:
        case EFT_CardDeCompose: return UIManager::GetUI(UIName::GetUIName(EUI::ui_card));
        case EFT_WishAllInfo: return UIManager::GetUI(UIName::GetUIName(EUI::ui_wish_allinfo));
        case EFT_StarTraining: return UIManager::GetUI(UIName::GetUIName(EUI::ui_notebook));
        default: return nullptr;
    }
}

// The result points at the flag list itself, so WriteBack changes a wish or notebook filter in
// place. A screen of another class fails the cast and gives null.
std::vector<bool>* WindowFilter::FilterGroup(int32_t type, ZyUI::UI* screen, int32_t key) {
    if (!screen) return nullptr;
    switch (type) {
        case EFT_Card:
        case EFT_CardCompose:
        case EFT_CardDeCompose: return CardScreenService::Filter.Call(nullptr, screen, type, key);
        case EFT_WishAllInfo: {
            auto* s = dynamic_cast<WishAllInfoUI*>(screen);
            return s ? Lookup(s->m_WishAllInfoFilter, key) : nullptr;
        }
        case EFT_StarTraining: {
            auto* s = dynamic_cast<NotebookUI*>(screen);
            return s ? Lookup(s->m_TrainingFriendFilter, key) : nullptr;
        }
        default: return nullptr;
    }
}

void WindowFilter::Init() {
    ZY_HOTFIX("WindowFilter.Init", m_Type);
    // For these kinds only the first toggle of group 0 can be changed. The locked ones still show
    // their flags and are written back with the rest.
    if (m_Type == EFT_CardCompose || m_Type == EFT_CardDeCompose || m_Type == EFT_WishAllInfo)
        for (size_t i = 1; i < m_Sort1.size(); ++i)
            if (m_Sort1[i]) m_Sort1[i]->SetInteractable(false);
    ZyUI::UI* screen = FilterScreen(m_Type);
    bool found = false;
    for (int32_t key = 0; key < 3; ++key) {
        const std::vector<bool>* flags = FilterGroup(m_Type, screen, key);
        if (!flags) continue;
        found = true;
        auto& group = Group(key);
        // Stops at the shorter of the two lists. Setting without notification keeps KeepOneOn from
        // running while the group is only partly loaded.
        for (size_t i = 0; i < group.size() && i < flags->size(); ++i)
            if (group[i]) group[i]->SetIsOnWithoutNotify((*flags)[i]);
    }
    (void)found;  // no filter: the toggles keep the template's states
}

// Runs after the toggle has changed, so finding none on means this one was the last. It is
// switched on again silently, which avoids a second round of the same check.
void WindowFilter::KeepOneOn(std::vector<engine::Ref<engine::Toggle>>& group, engine::Toggle* toggle) {
    for (auto& t : group)
        if (t && t->isOn()) return;
    if (toggle) toggle->SetIsOnWithoutNotify(true);
}

void WindowFilter::CheckSort2(engine::Toggle* toggle) {
    ZY_HOTFIX("WindowFilter.CheckSort2", toggle);
    KeepOneOn(m_Sort2, toggle);
}

void WindowFilter::CheckSort3(engine::Toggle* toggle) {
    ZY_HOTFIX("WindowFilter.CheckSort3", toggle);
    KeepOneOn(m_Sort3, toggle);
}

// Looks the lists up afresh for the given screen and skips keys without one, so a filter holding
// only keys 0 and 1 still gets both saved.
bool WindowFilter::WriteBack(ZyUI::UI* screen) {
    bool any = false;
    for (int32_t key = 0; key < 3; ++key) {
        std::vector<bool>* flags = FilterGroup(m_Type, screen, key);
        if (!flags) continue;
        any = true;
        auto& group = Group(key);
        for (size_t i = 0; i < group.size() && i < flags->size(); ++i)
            if (group[i]) (*flags)[i] = group[i]->isOn();
    }
    return any;
}

void WindowFilter::ChangeSort() {
    ZY_HOTFIX("WindowFilter.ChangeSort");
    // A refused press leaves the window open and the filter untouched.
    if (!UIBtnReaction()) return;
    if (ZyUI::UI* card = UIManager::GetUI(UIName::GetUIName(EUI::ui_card))) {
        // Kinds 0 to 2 share the card screen. Here and in the branches below the flags are written
        // before the refresh, so that the redraw works from the new ones.
        if (m_Type <= EFT_CardDeCompose) WriteBack(card);
        CardScreenService::FilterRefresh.Call(card, m_Type);
    }
    if (auto* wish = UIManager::GetUI<WishAllInfoUI>(EUI::ui_wish_allinfo); wish && m_Type == EFT_WishAllInfo) {
        WriteBack(wish);
        wish->SetData();
    }
    if (ZyUI::UI* notebook = UIManager::GetUI(UIName::GetUIName(EUI::ui_notebook)); notebook && m_Type == EFT_StarTraining) {
        WriteBack(notebook);
        NotebookTrainingService::SetPageTrainingFriendData.Call(notebook);
    }
    ClickWindowOutSide();
}
