/*
 * Shows what a rise brought, in one of three sections picked by the packet's WindowType, and then
 * destroys the window. Init starts Display, which calls Fill once and waits only if Fill returns
 * true. The packet and m_UnlockHintList must be set before Init, as Fill reads them. The player
 * section works from the packet and the parameter table, while the card sections ask
 * CardDetailService for their data and return false when it gives none.
 */
#include "client/common/Util.h"
#include "client/ui/framework/WindowLvUp.h"

#include <array>

#include "client/tables/AbilityQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

namespace {
void Write(const engine::Ref<engine::UIText>& t, const std::string& s) {
    if (engine::UIText* txt = t.get()) txt->SetText(s);
}
// The read value counts only when the table exists and GetIntValue succeeds; otherwise the
// fallback is returned, so a stored 0 is kept as 0.
int32_t Param(EParamIndex index, int32_t fallback) {
    int32_t value = 0;
    const ParameterQueryTable* table = QueryDB::Param();
    return table && table->GetIntValue(index, value) ? value : fallback;
}
// Multiplies as unsigned so that an overflow wraps instead of being undefined: 100000 times 100000
// gives 1410065408.
int32_t Times(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
}  // namespace

void WindowLvUp::GetChilds() {
    ZY_HOTFIX("WindowLvUp.GetChilds");
    engine::Transform* root = transform();
    m_CharLv = UIElement::Find(root, "window/charlv");
    m_CardStar = UIElement::Find(root, "window/cardstar");
    m_CardEvolve = UIElement::Find(root, "window/cardevolve");
    engine::Transform* charLv = m_CharLv ? m_CharLv->transform() : nullptr;
    m_LevelUpGo = UIElement::Find(charLv, "level_up");
    m_SeperateLineGo = UIElement::Find(charLv, "seperation_line");
    engine::Transform* levelUp = m_LevelUpGo ? m_LevelUpGo->transform() : nullptr;
    m_FromLv = UIElement::Get<engine::UIText>(levelUp, "from");
    m_ToLv = UIElement::Get<engine::UIText>(levelUp, "to");
    m_RewardHP = UIElement::Get<engine::UIText>(levelUp, "get1/amount");
    m_RewardGold = UIElement::Get<engine::UIText>(levelUp, "get2/amount");
    m_UnlockHintGo = UIElement::Find(charLv, "unlock_hint");
    if (m_UnlockHintGo) m_HintGo = UIElement::Find(m_UnlockHintGo->transform(), "hint");
    m_StarAttr1From = UIElement::Get<engine::UIText>(root, "window/cardstar/attr1/from");
    m_StarAttr1To = UIElement::Get<engine::UIText>(root, "window/cardstar/attr1/to");
    m_StarAttr2From = UIElement::Get<engine::UIText>(root, "window/cardstar/attr2/from");
    m_StarAttr2To = UIElement::Get<engine::UIText>(root, "window/cardstar/attr2/to");
    m_StarAttr3From = UIElement::Get<engine::UIText>(root, "window/cardstar/attr3/from");
    m_StarAttr3To = UIElement::Get<engine::UIText>(root, "window/cardstar/attr3/to");
    m_StarAttr4From = UIElement::Get<engine::UIText>(root, "window/cardstar/attr4/from");
    m_StarAttr4To = UIElement::Get<engine::UIText>(root, "window/cardstar/attr4/to");
    m_EvolveAttr1From = UIElement::Get<engine::UIText>(root, "window/cardevolve/attr1/from");
    m_EvolveAttr2From = UIElement::Get<engine::UIText>(root, "window/cardevolve/attr2/from");
    m_EvolveAttr3From = UIElement::Get<engine::UIText>(root, "window/cardevolve/attr3/from");
    m_EvolveAttr4From = UIElement::Get<engine::UIText>(root, "window/cardevolve/attr4/from");
}

void WindowLvUp::Init() {
    ZY_HOTFIX("WindowLvUp.Init");
    StartRoutine(Display());
}

// Sections that were not found are skipped. A null argument matches none of the others, so it
// hides them all.
void WindowLvUp::ShowSection(engine::GameObject* shown) {
    for (engine::GameObject* section : {m_CharLv.get(), m_CardStar.get(), m_CardEvolve.get()})
        if (section) section->SetActive(section == shown);
}

bool WindowLvUp::Fill() {
    ZY_HOTFIX_R("WindowLvUp.Fill");
    const LevelUpMessagePacket& msg = m_LevelUpMessage;
    switch (msg.WindowType) {
        case ELvUpWindowType::eLWT_CharLv: {
            ShowSection(m_CharLv.get());
            // Without a level rise this block is hidden and its texts are left alone, so the
            // section can show unlock hints alone.
            if (engine::GameObject* go = m_LevelUpGo.get()) go->SetActive(msg.IsLevelUp);
            if (msg.IsLevelUp) {
                const std::string lv = UIText(ETextIndex::eTI_232_LvValue);
                Write(m_FromLv, engine::Format(lv, msg.FromLevel));
                Write(m_ToLv, engine::Format(lv, msg.ToLevel));
                // Rewards count every level gained: from 9 to 11 is 2 levels, so the default
                // parameters give 60 and 2000. The unsigned subtraction keeps odd packet values
                // from overflowing.
                const int32_t levels =
                    static_cast<int32_t>(static_cast<uint32_t>(msg.ToLevel) - static_cast<uint32_t>(msg.FromLevel));
                Write(m_RewardHP, engine::Format("{0}", Times(Param(EParamIndex::e106_LvGetHP, kDefaultLvGetHP), levels)));
                Write(m_RewardGold,
                      engine::Format("{0}", Times(Param(EParamIndex::e107_LvGetGold, kDefaultLvGetGold), levels)));
            }
            if (engine::GameObject* group = m_UnlockHintGo.get()) {
                group->SetActive(!m_UnlockHintList.empty());
                // Each id is a text index and gets its own copy of the hint element.
                for (int32_t id : m_UnlockHintList) {
                    engine::GameObject* hint = Util::NewElement(m_HintGo.get());
                    if (!hint) break;
                    if (engine::UIText* t = UIElement::Get<engine::UIText>(hint->transform(), "hint_bg/hint_txt")) t->SetText(UIText(static_cast<ETextIndex>(id)));
                }
                // Hidden after copying, so that the template does not appear as an extra hint
                // beside the copies.
                if (engine::GameObject* tpl = m_HintGo.get()) tpl->SetActive(false);
            }
            // The line is drawn only when there is something on both sides of it, the level block
            // and the hints.
            if (engine::GameObject* line = m_SeperateLineGo.get())
                line->SetActive(msg.IsLevelUp && !m_UnlockHintList.empty());
            return true;
        }
        case ELvUpWindowType::eLWT_CardStar: {
            ShowSection(m_CardStar.get());
            std::array<int32_t, 4> from{}, to{};
            // The values are written only after the call succeeds; on false the zeros in from and
            // to never reach the texts.
            if (!CardDetailService::TakeStarUp.Call(false, from, to)) return false;
            const engine::Ref<engine::UIText>* froms[] = {&m_StarAttr1From, &m_StarAttr2From, &m_StarAttr3From, &m_StarAttr4From};
            const engine::Ref<engine::UIText>* tos[] = {&m_StarAttr1To, &m_StarAttr2To, &m_StarAttr3To, &m_StarAttr4To};
            for (size_t n = 0; n < 4; ++n) {
                Write(*froms[n], engine::Format("{0}", from[n]));
                Write(*tos[n], engine::Format("{0}", to[n]));
            }
            return true;
        }
        case ELvUpWindowType::eLWT_CardEvolve: {
            ShowSection(m_CardEvolve.get());
            int32_t evolveID = 0;
            if (!CardDetailService::TakeEvolve.Call(false, evolveID)) return false;
            const AbilityQueryTable* abilities = QueryDB::Ability();
            // A missing table or row leaves the texts as they are but still returns true, so the
            // window closes after its delay.
            if (const ZyAbilityQueryRow* row = abilities ? abilities->GetDataByID(evolveID) : nullptr) {
                const int32_t values[] = {row->m_Value1, row->m_Value2, row->m_Value3, row->m_Value4};
                const engine::Ref<engine::UIText>* texts[] = {&m_EvolveAttr1From, &m_EvolveAttr2From, &m_EvolveAttr3From,
                                                               &m_EvolveAttr4From};
                // A value of 15 is written as "+15%".
                for (size_t n = 0; n < 4; ++n) Write(*texts[n], engine::Format("+{0}%", values[n]));
            }
            return true;
        }
    }
    // A WindowType outside the three cases changes no section, and the window still closes after
    // the delay.
    return true;
}

engine::Routine WindowLvUp::Display() {
    // Taken before the wait because the window can be destroyed during it; DestroyWindow must not
    // run on a dead object.
    engine::Ref<WindowLvUp> self(this);
    if (!Fill()) co_return;
    co_await engine::WaitForSeconds(DELAY_TIME);
    if (self) DestroyWindow();
}
