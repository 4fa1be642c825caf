#pragma once
// The rename window "window_changename" (the player's surname and given name,
// the pet cat or a team) and the profile-text window "window_setselfinfo".
// Fields are cleaned when an edit ends: characters outside the Basic
// Multilingual Plane, private-use and unassigned characters and the dingbats
// U+2702..U+27B0 are removed, the rest cut to the field's limit in UTF-16
// units, and an empty field takes its default.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZyDB {
class PetData;
}  // namespace ZyDB
namespace engine {
class GameObject;
class InputField;
class UIText;
}  // namespace engine

class WindowChangeName : public WindowUI {
public:
    enum EChangeNameType : int32_t { eCNT_Character = 0, eCNT_Cat = 1, eCNT_Team = 2 };
    enum EChangeNameInputType : int32_t { eCNIT_SurName = 0, eCNIT_GivenName = 1, eCNIT_Cat = 2, eCNIT_Team = 3 };
    // The cat form's confirm callback with the entered name. `target`, when
    // set, is the component the callback belongs to: the callback is skipped
    // once that component is gone.
    struct EventTriggerCheck {
        std::function<void(const std::string& name)> method;
        engine::Ref<engine::Component> target;
        bool hasTarget = false;
    };

    // Limit in UTF-16 units of each input kind.
    static int32_t Limit(EChangeNameInputType kind);
    static std::string FilterEmoji(std::string_view text);
    static bool IsDelegateValid(const EventTriggerCheck& callback);

    void GetChilds() override;
    void Init() override;
    void SetData();
    void SetCharacterData();
    void SetCatData();
    void SetTeamData();
    void OnRandomName();
    void OnAdmit();
    void CheckInput(EChangeNameInputType kind);
    // The default of an input kind that ends up empty.
    std::string DefaultName(EChangeNameInputType kind) const;

    int32_t m_Type = eCNT_Character;
    int32_t m_TeamType = 0;
    const ZyDB::PetData* m_PetData = nullptr;
    EventTriggerCheck m_EventTriggerCheck;
    std::optional<std::string> CarrierObject;

    engine::Ref<engine::UIText> m_Title, m_Content;
    engine::Ref<engine::GameObject> m_Char, m_Cat, m_Team;
    engine::Ref<engine::InputField> m_SurName, m_GivenName, m_CatName, m_TeamName;

private:
    engine::InputField* FieldOf(EChangeNameInputType kind) const;
    std::string TeamTitle() const;
};

class WindowSetSelfInfo : public WindowUI {
public:
    static constexpr int32_t kLimit = 20;
    // The text with banned words masked by "*", cut to the limit.
    static std::string MaskText(std::string_view text);

    void GetChilds() override;
    void Init() override;
    void OnInput(const std::string& text);
    void OnAdmit();

    engine::Ref<engine::InputField> m_Input;
};
