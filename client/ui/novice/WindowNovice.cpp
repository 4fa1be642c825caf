/*
 * Fills a small hint window from two text ids and a picture name. GetChilds finds the elements and
 * wires the close button, and Init then writes the contents through SetData, so the ids and the
 * name must be set before Init runs.
 */
#include "client/ui/novice/WindowNovice.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void WindowNovice::GetChilds() {
    ZY_HOTFIX("WindowNovice.GetChilds");
    auto find = [this](const char* path) { return UIElement::Find(this, path); };
    if (engine::GameObject* go = find("window/title")) m_Title = go->GetComponent<engine::UIText>();
    if (engine::GameObject* go = find("window/scrollview/viewport/content")) m_Content = go->GetComponent<engine::UIText>();
    if (engine::GameObject* go = find("window/image")) m_Img = go->GetComponent<engine::Image>();
    // The listener captures a Ref and tests it on each click instead of relying on a bare this.
    engine::Ref<WindowNovice> self(this);
    if (engine::GameObject* go = find("window/btn_close"))
        if (auto* b = go->GetComponent<engine::Button>()) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowNovice::Init() {
    ZY_HOTFIX("WindowNovice.Init");
    SetData();
}

void WindowNovice::SetData() {
    ZY_HOTFIX("WindowNovice.SetData");
    // Elements that GetChilds did not find stay null and are skipped, so a template lacking one
    // still shows the rest.
    if (engine::UIText* t = m_Title.get()) t->SetText(Util::GetTextIndex(static_cast<ETextIndex>(m_titleID)));
    if (engine::UIText* t = m_Content.get()) t->SetText(Util::GetTextIndex(static_cast<ETextIndex>(m_contentID)));
    // An empty name keeps the picture the image has.
    if (!m_ImgName.empty())
        if (engine::Image* img = m_Img.get())
            if (ILoadAdapter* loader = ResourceLoader::Adapter()) loader->LoadIcon(m_ImgName, img, false);
}
