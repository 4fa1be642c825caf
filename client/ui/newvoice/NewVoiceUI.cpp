#include "client/ui/newvoice/NewVoiceUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

NewVoiceDropItem::NewVoiceDropItem(engine::GameObject* cell, ILoadAdapter* loader) : m_DropItem(cell), m_IALoader(loader) {
    Bind(cell);
}

void NewVoiceDropItem::SetData(const DropData& drop) {
    // The drop's own name, not the item row's.
    Fill(m_IALoader, drop.m_ID, drop.m_Count, drop.m_Name);
    if (!drop.m_Name.empty()) return;
    ShopCommon::SetText(m_NameText.get(), "");
}

bool NewVoiceUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("NewVoiceUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    m_CurrentDifficulty = ENewVoiceDifficulty::eNVD_Easy;
    SetData();
    return true;
}

void NewVoiceUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void NewVoiceUI::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_BackRefresh) SetData();
}

void NewVoiceUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Background = UIElement::Get<engine::Image>(root, "screen/bg");
    m_Title = UIElement::Get<engine::UIText>(root, "screen/title");
    m_Rule = UIElement::Get<engine::UIText>(root, "screen/rule");
    m_PlayTimes = UIElement::Get<engine::UIText>(root, "screen/play_times");
    m_DropTemplate = UIElement::Find(root, "screen/drops/item");
    UIElement::Show(m_DropTemplate.get(), false);
    engine::Ref<NewVoiceUI> self(this);
    for (int32_t i = 0; i < 5; ++i) {
        engine::Toggle* t = UIElement::Get<engine::Toggle>(root, engine::Format("screen/difficulty/toggle{0}", i + 1));
        m_Toggles[static_cast<size_t>(i)] = t;
        const auto d = static_cast<ENewVoiceDifficulty>(i + 1);
        if (t) t->onValueChanged.AddListener([self, d](bool on) { if (self) self->SetDifficulty(on, d); });
    }
    m_StartBtn = UIElement::Get<engine::Button>(root, "screen/start_btn");
    m_StartDot = UIElement::Find(root, "screen/start_btn/dot");
    m_ShopBtn = UIElement::Get<engine::Button>(root, "screen/shop_btn");
    m_ShopDot = UIElement::Find(root, "screen/shop_btn/dot");
    if (engine::Button* b = m_StartBtn.get()) b->onClick.AddListener([self] { if (self) self->EnterNewVoiceRoom(); });
    if (engine::Button* b = m_ShopBtn.get()) b->onClick.AddListener([self] { if (self) self->OpenExchangeShop(); });
    Util::SetScreenSize("screen", transform());
}

void NewVoiceUI::SetDifficulty(bool on, ENewVoiceDifficulty difficulty) {
    ZY_HOTFIX("NewVoiceUI.SetDifficulty", on, static_cast<int32_t>(difficulty));
    if (!on) return;
    m_CurrentDifficulty = difficulty;
    SetData();
}

void NewVoiceUI::SetData() {
    ZY_HOTFIX("NewVoiceUI.SetData");
    if (!m_Data) return;
    const ZyMainMapQueryRow* row = NewVoiceCommon::StageRowOfGroup(m_Data->m_TypeValue, static_cast<int32_t>(m_CurrentDifficulty));
    if (!row) {
        engine::Debug::LogWarning(engine::Format("newvoice: event {0} has no stage at difficulty {1}", m_Data->ID(),
                                                 static_cast<int32_t>(m_CurrentDifficulty)));
        return;
    }
    ShopCommon::LoadIcon(IALoader, m_Background.get(), row->m_MapName);
    ShopCommon::SetText(m_Title.get(), NewVoiceCommon::StageName(row));
    ShopCommon::SetText(m_Rule.get(), NewVoiceCommon::StageInfo(row));
    const DropQueryTable* drops = QueryDB::Drop();
    const DropQueryRow* drop = drops ? drops->GetDataByID(row->m_GetItem) : nullptr;
    const size_t n = drop ? drop->m_Scrop1Drop.size() : 0;
    for (size_t i = 0; i < n; ++i) {
        if (i >= m_NewVoiceDropItems.size()) {
            engine::GameObject* go = ShopCommon::CloneCell(m_DropTemplate.get());
            if (!go) break;
            go->transform()->SetLocalScale({1, 1, 1});
            m_NewVoiceDropItems.push_back(std::make_unique<NewVoiceDropItem>(go, IALoader));
        }
        m_NewVoiceDropItems[i]->SetData(drop->m_Scrop1Drop[i]);
    }
    // Exactly this difficulty's drops show.
    for (size_t i = n; i < m_NewVoiceDropItems.size(); ++i) UIElement::Show(m_NewVoiceDropItems[i]->m_DropItem.get(), false);
    ZyDB::NewVoiceDB* voice = NewVoiceCommon::Voice();
    const ZyDB::NewVoiceData* record = voice ? voice->GetNewVoiceDataByRecommendID(m_Data->ID()) : nullptr;
    if (!record) return;
    ShopCommon::SetText(m_PlayTimes.get(),
                        engine::Format(Util::GetTextIndex(ETextIndex::eTI_9006_PlayTimes), record->PlayTimes, row->m_TimeLimit));
    UIElement::Show(m_StartDot.get(), record->PlayTimes > 0);
    ZyDB::RedPointDB* dots = DB::IsValid() ? DB::RedPoint() : nullptr;
    UIElement::Show(m_ShopDot.get(), dots && dots->IsNewVoiceExchangeHint());
}

void NewVoiceUI::EnterNewVoiceRoom() {
    ZY_HOTFIX("NewVoiceUI.EnterNewVoiceRoom");
    if (!m_Data) return;
    SendData::EnterNewVoiceRoom(m_Data->ID(), static_cast<int32_t>(m_CurrentDifficulty));
}

void NewVoiceUI::OpenExchangeShop() {
    ZY_HOTFIX("NewVoiceUI.OpenExchangeShop");
    UIManager::LoadUI(UIName::EUI::ui_newvoice_shop, true);
}
