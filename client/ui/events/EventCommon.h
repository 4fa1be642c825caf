#pragma once
// What the event screens share: icon loads through the screen's loader, copying
// a picture between two images, the avatar and frame picture names, the rank
// medals, and texts of other players, which are drawn with markup off.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

class ILoadAdapter;
namespace engine {
class Component;
class Image;
class UIText;
}  // namespace engine

namespace EventCommon {

void LoadIcon(ILoadAdapter* loader, engine::Component* image, const std::string& name);
// The picture of `from` into `to`; nothing when either is missing.
void CopySprite(engine::Image* to, const engine::Image* from);
// "{0}_3" of the card row's evolved or plain picture; empty without the row.
std::string AvatarIcon(int32_t cardID, bool evolved);
// The frame row's picture, or row 999's when the table lacks the row.
std::string FrameIcon(int32_t frameID);
// "img_RankStar1" to "img_RankStar3" for ranks 1 to 3, "img_RankStar4" for any other.
std::string MedalName(int32_t rank);
// Medal index from 0: 0 to 2 for ranks 1 to 3, 3 otherwise.
int32_t MedalIndex(int32_t rank);
// Another player's text, shown as typed: rich text off on the element.
void SetPlainText(engine::UIText* text, std::string_view value);
void SetText(engine::UIText* text, std::string_view value);
// Is the name a bare template name ("ui_" or "window_" then lower-case letters, digits, '_')?
bool IsTemplateName(std::string_view name);

}  // namespace EventCommon
