/*
 * Binds one note object to its sheet row. The constructor looks up the components, sets the row's
 * picture and shows the note; OnPressed then answers a press according to the row's score.
 */
#include "client/ui/stage/minigames/StageComboNote.h"

#include <string>

#include "client/audio/AudioMgr.h"
#include "client/tables/StageComboSheetQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

StageComboNote::StageComboNote(engine::GameObject* note, const StageComboSheetQueryRow* sheet, ILoadAdapter* loader)
    : m_Note(note), m_NoteSheet(sheet) {
    // Without a note object the component references stay empty, yet Score and Speed still read
    // the row.
    if (!note) return;
    m_RectTransform = note->GetComponent<engine::RectTransform>();
    m_Image = note->GetComponent<engine::Image>();
    // The children are named color1 to color7, one above the array index.
    for (size_t i = 0; i < m_Colors.size(); ++i) m_Colors[i] = UIElement::Get<engine::Image>(note, "color" + std::to_string(i + 1));
    m_Collider2D = note->GetComponent<engine::Collider2D>();
    m_Animation = note->GetComponent<engine::Animation>();
    if (sheet) ShopCommon::LoadIcon(loader, m_Image.get(), sheet->m_Icon);
    note->SetActive(true);
}

int32_t StageComboNote::Score() const { return m_NoteSheet ? m_NoteSheet->m_Score : 0; }
int32_t StageComboNote::Speed() const { return m_NoteSheet ? m_NoteSheet->m_Speed : 0; }

void StageComboNote::OnPressed() {
    // A missing row scores 0 and so takes this path too.
    if (Score() < 1) {
        AudioMgr::PlaySound("ui007");
        return;
    }
    const engine::Image* pick = m_Colors[static_cast<size_t>(engine::Random::Range(0, 7))].get();
    // Only the sprite is taken over from the picked colour image.
    if (pick && m_Image) m_Image->SetSprite(pick->sprite());
    if (engine::Animation* a = m_Animation.get()) a->Play();
    AudioMgr::PlaySound("ui102");
}
