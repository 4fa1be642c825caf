#pragma once
// The tutorial's hint window "window_novice": a title, a text and a picture, each
// by id or name; it closes like any window and the tutorial does not wait for it.
#include <cstdint>
#include <string>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class UIText;
}  // namespace engine

class WindowNovice : public WindowUI {
public:
    engine::Ref<engine::UIText> m_Title, m_Content;
    engine::Ref<engine::Image> m_Img;
    int32_t m_titleID = 0, m_contentID = 0;
    std::string m_ImgName;

    void GetChilds() override;
    void Init() override;
    void SetData();
};
