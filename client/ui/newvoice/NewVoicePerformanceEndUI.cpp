/*
 * Shows the result of a finished performance and takes the player out of the room. Init fills the
 * screen from the room's teams and scores and from the item store's drops; Refresh does nothing,
 * so later notices leave the picture as it was on opening. The confirm button leaves the room,
 * goes back through the UI manager and asks the server for a reset.
 */
#include "client/ui/newvoice/NewVoicePerformanceEndUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"

using namespace ZyDB;

void NewVoiceRewardItem::SetData(ILoadAdapter* loader, const ZyItemData& item) {
    const ZyItemQueryRow* row = item.ItemQueryRow();
    // An item without a table row has no ID to draw, so its cell is hidden instead of being left
    // as a bare copy of the template.
    if (!row) {
        UIElement::Show(m_Cell.get(), false);
        return;
    }
    Fill(loader, row->ID(), item.Amount, {});
}

bool NewVoicePerformanceEndUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("NewVoicePerformanceEndUI.Init");
    SetMenuShow(false, false, false, false);
    GetChilds();
    SetData();
    return true;
}

void NewVoicePerformanceEndUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void NewVoicePerformanceEndUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    for (size_t i = 0; i < 3; ++i) {
        m_Rivals[i].Bind(UIElement::Find(root, engine::Format("screen/rival{0}", i + 1)));
        m_Players[i].Bind(UIElement::Find(root, engine::Format("screen/player{0}", i + 1)));
        m_Win[i] = UIElement::Find(root, engine::Format("screen/result{0}/win", i + 1));
        m_Lose[i] = UIElement::Find(root, engine::Format("screen/result{0}/lose", i + 1));
    }
    m_Rewards.SetTemplate(UIElement::Find(root, "screen/rewards/item"));
    engine::Ref<NewVoicePerformanceEndUI> self(this);
    m_ConfirmBtn = UIElement::Get<engine::Button>(root, "screen/confirm_btn");
    if (engine::Button* b = m_ConfirmBtn.get()) b->onClick.AddListener([self] { if (self) self->ResetRoom(); });
    Util::SetScreenSize("screen", transform());
}

bool NewVoicePerformanceEndUI::PlayerWins(const std::vector<int32_t>* player, const std::vector<int32_t>* rival,
                                          size_t position) {
    // A missing list or position counts as 0, so 0 against 0 is a win for the player, and so is
    // 300 against an absent rival score.
    const int32_t mine = player && position < player->size() ? (*player)[position] : 0;
    const int32_t theirs = rival && position < rival->size() ? (*rival)[position] : 0;
    return mine >= theirs;
}

void NewVoicePerformanceEndUI::SetData() {
    ZY_HOTFIX("NewVoicePerformanceEndUI.SetData");
    NewVoiceStageData* room = NewVoiceCommon::Room();
    for (int32_t p = 0; p < 3; ++p) {
        const auto i = static_cast<size_t>(p);
        const auto draw = [this](NewVoiceCommon::MemberCell& cell, const NewVoicePlayerData* m) {
            // An empty position is skipped and leaves its cell as it was bound.
            if (m) cell.Draw(IALoader, m->Icon, m->IconEvolve, m->AvatarFrame, m->Level, m->Name, nullptr, false);
        };
        draw(m_Rivals[i], room ? NewVoiceCommon::MemberAt(room->RivalTeam, p) : nullptr);
        // Without a room PlayerWins is not asked, and all three positions show as lost.
        const bool win = room && PlayerWins(room->PlayerTeamScore.get(), room->RivalTeamScore.get(), i);
        UIElement::Show(m_Win[i].get(), win);
        UIElement::Show(m_Lose[i].get(), !win);
        draw(m_Players[i], room ? NewVoiceCommon::MemberAt(room->PlayerTeam, p) : nullptr);
    }
    if (!DB::IsValid() || !DB::Item()) return;
    const auto items = DB::Item()->GetComposeMultiDropItem();
    for (size_t k = 0; k < items.size(); ++k) {
        if (!items[k]) continue;
        // The index is the current size, so each item goes behind the earlier ones. Nothing clears
        // m_Rewards here: a second run of SetData would add the same rewards again.
        NewVoiceRewardItem* cell =
            m_Rewards.At(m_Rewards.size(), [](engine::GameObject* go) { return std::make_unique<NewVoiceRewardItem>(go); });
        if (!cell) break;
        if (engine::GameObject* go = cell->m_Cell.get()) go->transform()->SetLocalScale({1, 1, 1});
        cell->SetData(IALoader, *items[k]);
    }
}

void NewVoicePerformanceEndUI::ResetRoom() {
    ZY_HOTFIX("NewVoicePerformanceEndUI.ResetRoom");
    if (NewVoiceDB* voice = NewVoiceCommon::Voice()) voice->LeaveNewVoiceRoom();
    // Whichever branch runs, the reset request follows. Going back may take this screen down, so
    // nothing from here on uses a member.
    if (UIManager::IsExistUI(UIName::EUI::ui_newvoice)) {
        UIManager::BackToUI(UIName::EUI::ui_newvoice);
    } else if (UIManager* m = UIManager::main.get()) {
        m->SetNewVoiceUIPreDelete();
        m->ExecutePreDeleteUI();
        m->ReSetNowUI();
    }
    SendData::NewVoiceResetRoom();
}
