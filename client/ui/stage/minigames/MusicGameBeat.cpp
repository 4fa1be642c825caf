/*
 * Carries one beat from its spawn to its end. Update stores the song position, then either moves
 * the beat or reports a miss; OnClick judges the tap against that stored position and reports it
 * to the open rhythm screen. IsActive ends both movement and miss detection, while the scene
 * object may live on until its tweens have played. The owner learns from IsDestory that the object
 * is gone.
 */
#include "client/ui/stage/minigames/MusicGameBeat.h"

#include "client/audio/AudioMgr.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/minigames/MainStageMusicUI.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
MainStageMusicUI* Screen() { return UIManager::GetUI<MainStageMusicUI>(UIName::EUI::ui_mainstage_music); }
}  // namespace

MusicGameBeat::MusicGameBeat(engine::GameObject* beat, float generateTime, float liveTime, float moveDistance)
    : m_Beat(beat), m_GenerateTime(generateTime), m_LiveTime(liveTime), m_MoveDistance(moveDistance), m_NowTime(generateTime) {
    if (!beat) return;
    m_Image = beat->GetComponent<engine::Image>();
    m_RectTransform = beat->GetComponent<engine::RectTransform>();
    m_Collider2D = beat->GetComponent<engine::Collider2D>();
    m_Animation = beat->GetComponent<engine::Animation>();
    m_Tweener01 = beat->GetComponent<engine::Tween>();
    m_Tweener02 = UIElement::Get<engine::Tween>(beat, "size");
    for (size_t i = 0; i < m_Colors.size(); ++i) m_Colors[i] = UIElement::Get<engine::Image>(beat, "color" + std::to_string(i + 1));
    m_Click = UIElement::Find(beat, "click");
    if (engine::Tween* t = m_Tweener02.get()) {
        std::weak_ptr<bool> alive = m_Alive;
        // A hit beat is removed here, when its "size" tween has finished playing forward, and not
        // in OnClick.
        t->onForwardEnd.AddListener([this, alive] {
            if (alive.lock()) DestorySelf();
        });
    }
    UIElement::Show(m_Click, false);
    beat->SetActive(true);
    // All later positions are offsets from this one, so the copy must be in its place before the
    // constructor runs.
    m_InitPos = beat->transform()->localPosition();
}

void MusicGameBeat::Update(float t) {
    // While frozen, m_NowTime stands still too, so a tap is judged against the moment of the
    // freeze.
    if (IsNovice) return;
    m_NowTime = t;
    if (!IsActive) return;
    // The test is strict: a beat exactly at the limit can still be tapped.
    if (t - HitTime() > MusicGameRules::MISS_SECOND) {
        IsActive = false;
        if (MainStageMusicUI* s = Screen()) s->GetPoint(EMusicScoreType::eMS_Fail);
        if (engine::GameObject* b = m_Beat.get()) engine::Destroy(b);
        return;
    }
    if (engine::GameObject* b = m_Beat.get()) {
        // Unclamped: it reaches the target at its hit time and goes on until missed.
        const float travelled = m_LiveTime != 0 ? m_MoveDistance * (1.0f - (HitTime() - t) / m_LiveTime) : m_MoveDistance;
        b->transform()->SetLocalPosition(m_InitPos + engine::Vector3(-travelled, 0, 0));
    }
}

EMusicScoreType MusicGameBeat::GetScoreType() const { return MusicGameRules::Judge(m_NowTime, HitTime()); }

void MusicGameBeat::OnClick() {
    if (engine::Animation* a = m_Animation.get()) a->Play();
    if (MainStageMusicUI* s = Screen()) {
        const EMusicScoreType kind = GetScoreType();
        if (kind == EMusicScoreType::eMS_Nice || kind == EMusicScoreType::eMS_Normal) {
            s->GetPoint(kind);
            if (kind == EMusicScoreType::eMS_Nice) {
                // A Nice hit gives the beat the sprite of a randomly picked colour image; a Normal
                // hit keeps its own.
                const engine::Image* pick = m_Colors[static_cast<size_t>(engine::Random::Range(0, 7))].get();
                if (pick && m_Image) m_Image->SetSprite(pick->sprite());
            }
            if (engine::Tween* t = m_Tweener01.get()) t->PlayForward();
            if (engine::Tween* t = m_Tweener02.get()) t->PlayForward();
            AudioMgr::PlayOneShot("ui105");
            if (engine::GameObject* c = m_Click.get()) {
                c->SetActive(true);
                c->transform()->SetLocalScale(engine::Vector3::one());
            }
        } else if (kind == EMusicScoreType::eMS_Fail) {
            s->GetPoint(kind);
            AudioMgr::PlayOneShot("ui007");
            DestorySelf();
        }
    }
    // Without this, the next updates would go on moving the tapped beat and later count it as
    // missed.
    IsActive = false;
}

// Spawned at 2 s with a live time of 4 s, a beat gives 0.25 at 3 s and goes above 1 after its hit
// time.
float MusicGameBeat::GetProgress() const { return m_LiveTime != 0 ? (m_NowTime - m_GenerateTime) / m_LiveTime : 1.0f; }

void MusicGameBeat::DestorySelf() {
    IsActive = false;
    if (engine::GameObject* c = m_Click.get()) engine::Destroy(c);
    if (engine::GameObject* b = m_Beat.get()) engine::Destroy(b);
}

bool MusicGameBeat::IsDestory() const { return !m_Beat; }

bool MusicGameBeat::Intersects(const engine::Collider2D* other) const {
    return other && m_Collider2D && m_Collider2D->bounds().Intersects(other->bounds());
}
