#pragma once
// One note of the note track game: a copy of the note template that slides
// right along the track; a press while its collider overlaps the target's
// scores its sheet row once.
#include <array>

#include "engine/core/Ref.h"

class ILoadAdapter;
class StageComboSheetQueryRow;
namespace engine {
class Animation;
class Collider2D;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class StageComboNote {
public:
    // Loads the row's picture into the note and shows it.
    StageComboNote(engine::GameObject* note, const StageComboSheetQueryRow* sheet, ILoadAdapter* loader);

    int32_t Score() const;
    int32_t Speed() const;
    bool IsDestory() const { return !m_Note; }
    // The pressed note's reaction: a sound only for a note to avoid, else a colour, its animation and a sound.
    void OnPressed();

    engine::Ref<engine::GameObject> m_Note;
    const StageComboSheetQueryRow* m_NoteSheet = nullptr;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Image> m_Image;
    std::array<engine::Ref<engine::Image>, 7> m_Colors;
    engine::Ref<engine::Collider2D> m_Collider2D;
    engine::Ref<engine::Animation> m_Animation;
    bool IsPressed = false;
    bool IsActive = true;
};
