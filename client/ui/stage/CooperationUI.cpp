#include "client/ui/stage/CooperationUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/BuffQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"

using EUI = UIName::EUI;

namespace {
StageDB* Stage() { return DB::IsValid() ? DB::Stage() : nullptr; }
FriendDB* Friends() { return DB::IsValid() ? DB::Friend() : nullptr; }
void SetText(engine::UIText* t, const std::string& s) { ShopCommon::SetText(t, s); }
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
}  // namespace

// --- cell ---

CooperationFriend::CooperationFriend(engine::GameObject* cell) : m_Item(cell) {
    m_TxtName = UIElement::Get<engine::UIText>(cell, "txt_name");
    m_TxtLv = UIElement::Get<engine::UIText>(cell, "Level");
    m_ImgAvatar = UIElement::Get<engine::Image>(cell, "avatar/img/img");
    m_ImgAvatarBg = UIElement::Get<engine::Image>(cell, "avatar/img/img_bg");
    m_AvatarFrameImage = UIElement::Get<engine::Image>(cell, "avatar/frame");
    m_ImgCard = UIElement::Get<engine::Image>(cell, "card/img_bg/img_card");
    m_ImgCardBg = UIElement::Get<engine::Image>(cell, "card/img_bg/img_bg");
    m_ImgCardFrame = UIElement::Get<engine::Image>(cell, "card/img_frame");
    m_ImgCardMainAttr = UIElement::Get<engine::Image>(cell, "card/img_bg/img_attr");
    m_CardLv = UIElement::Get<engine::UIText>(cell, "card/txt_lv");
    for (size_t i = 0; i < 7; ++i) m_Stars[i] = UIElement::Find(cell, engine::Format("card/stars/star0{0}", i + 1));
    const char* attrs[4] = {"charm_number", "sing_number", "dance_number", "acting_number"};
    for (size_t k = 0; k < 4; ++k) m_TxtAttrs[k] = UIElement::Get<engine::UIText>(cell, std::string("attr/") + attrs[k]);
    m_TxtBuff = UIElement::Get<engine::UIText>(cell, "txt_buff");
    m_IsFriend = UIElement::Find(cell, "friend");
    if (auto* b = cell ? cell->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { Select(); });
}

void CooperationFriend::SetData(ILoadAdapter* loader, int32_t index) {
    ZY_HOTFIX("CooperationFriend.SetData", index);
    if (!m_Item) return;
    if (!m_FrienData) {
        m_Item->SetName("Empty");
        return;
    }
    m_Item->SetName(std::to_string(index));
    const FriendData& f = *m_FrienData;
    SetText(m_TxtName.get(), f.Name);
    Shows::Name(m_TxtName.get(), Shows::Player(f.Name));
    SetText(m_TxtLv.get(), engine::Format(Text(ETextIndex::eTI_232_LvValue), f.LV));
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* icon = cards && f.Icon != 0 ? cards->GetDataByID(f.Icon) : nullptr;
    // No avatar card: no picture (rather than an empty box).
    if (m_ImgAvatar) UIElement::Show(m_ImgAvatar->gameObject(), icon != nullptr);
    if (icon) {
        ShopCommon::LoadIcon(loader, m_ImgAvatar.get(), engine::Format("{0}_3", f.IsIconEvolve ? icon->m_Lv2Icon : icon->m_Lv1Icon));
        Shows::Person(m_ImgAvatar.get(), Shows::Player(f.Name));
        ShopCommon::LoadIcon(loader, m_ImgAvatarBg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, icon));
    }
    if (const AvatarFrameQueryTable* frames = QueryDB::AvatarFrame()) {
        const auto* frame = frames->GetDataByID(f.AvatarFrame);
        if (!frame) frame = frames->GetDataByID(999);
        if (frame) ShopCommon::LoadIcon(loader, m_AvatarFrameImage.get(), frame->m_FileName);
    }
    const CardData* card = f.MainCard.get();
    const ZyCardQueryRow* row = card ? card->data : nullptr;
    if (!row) return;
    ShopCommon::LoadIcon(loader, m_ImgCard.get(), engine::Format("{0}_5", card->IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon));
    ShopCommon::LoadIcon(loader, m_ImgCardBg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, row));
    ShopCommon::LoadIcon(loader, m_ImgCardMainAttr.get(), Util::GetAttributeTypeIcon(EBaseAttrIconType::eBAIT_Friend, row->m_MaxType));
    ShopCommon::LoadIcon(loader, m_ImgCardFrame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type4)));
    SetText(m_CardLv.get(), engine::Format(Text(ETextIndex::eTI_232_LvValue), card->Lv));
    for (size_t i = 0; i < 7; ++i) UIElement::Show(m_Stars[i], static_cast<int32_t>(i) < card->Star);
    for (size_t k = 0; k < 4; ++k) {
        const int32_t* v = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k + 1));
        SetText(m_TxtAttrs[k].get(), std::to_string(v ? *v : 0));
    }
    const BuffQueryTable* buffs = QueryDB::Buff();
    const BuffQueryRow* buff = buffs ? buffs->GetDataByID(row->m_Cooperation) : nullptr;
    SetText(m_TxtBuff.get(), Text(ETextIndex::eTI_2096_CoopertationBuff) + (buff ? buff->m_Description : std::string("No Buff")));
    UIElement::Show(m_IsFriend, IsFriend);
}

void CooperationFriend::Select() {
    ZY_HOTFIX("CooperationFriend.Select");
    if (StageDB* s = Stage()) s->m_StageData.m_FriendData = m_FrienData;
    UIManager::OnRefresh(ERefresh::eER_Cooperation, nullptr);
    if (UIManager::IsExistUI(EUI::ui_cooperation)) CooperationUI::NextStage();
}

void CooperationFriend::SetActive(bool on) { UIElement::Show(m_Item, on); }

bool CooperationFriend::IsValid() const { return m_Item && m_Item->activeSelf() && m_FrienData != nullptr; }

// --- screen ---

CooperationUI::CooperationUI() = default;

CooperationUI::~CooperationUI() {
    if (m_Made) Util::PlayLoginBgm(false);
}

void CooperationUI::Make() {
    if (m_Made) return;
    m_Made = true;
    engine::GameObject* root = gameObject();
    m_TipMusic = UIElement::Find(root, "screen/title/tip/music");
    m_TipBullet = UIElement::Find(root, "screen/title/tip/bulletscreen");
    m_Type1 = UIElement::Get<engine::Image>(root, "screen/main_type/main_type/type01");
    m_Type2 = UIElement::Get<engine::Image>(root, "screen/main_type/main_type/type02");
    m_CoolDownText = UIElement::Get<engine::UIText>(root, "screen/btn_change/cd");
    m_CoolDown = UIElement::Find(root, "screen/btn_change/cd");
    m_RefreshIcon = UIElement::Find(root, "screen/btn_change/img_ChangeFriend");
    m_Bg = UIElement::Get<engine::Image>(root, "screen/bg");
    engine::Ref<CooperationUI> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/back_btn")) b->onClick.AddListener([self] { if (self) self->Back(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_change"))
        b->onClick.AddListener([self] { if (self) self->RefreshList(); });
    if (engine::GameObject* tpl = UIElement::Find(root, "screen/scrollview/viewport/content/friend0")) {
        tpl->SetActive(false);
        engine::GameObject* parent = tpl->transform() && tpl->transform()->parent() ? tpl->transform()->parent()->gameObject() : nullptr;
        for (size_t i = 0; i < kCells; ++i) {
            engine::GameObject* cell = engine::Instantiate(tpl, parent);
            if (cell && cell->transform()) cell->transform()->SetLocalScale({1, 1, 1});
            m_CooperationFriendList.push_back(std::make_unique<CooperationFriend>(cell));
        }
    }
    Util::SetScreenSize("screen", transform());
    SetMenuShow(false, false, false, false);
    Util::PlayBgm(2);
}

bool CooperationUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CooperationUI.Init");
    Make();
    StageDB* s = Stage();
    if (s) s->m_StageData.Clear();
    m_StageData = s ? s->m_NowSelecetMainMapStage : nullptr;
    if (s && m_StageData) s->m_StageData.m_MainMapID = m_StageData->ID();
    if (m_StageData && !m_StageData->m_BackGround.empty()) ShopCommon::LoadIcon(IALoader, m_Bg.get(), m_StageData->m_BackGround);
    SetBaseData();
    SetFriendData();
    AutoRefreshCooperation();
    return true;
}

void CooperationUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void CooperationUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("CooperationUI.Refresh", static_cast<int32_t>(code));
    switch (code) {
    case ERefresh::eER_None:
        SetBaseData();
        SetFriendData();
        break;
    case ERefresh::eER_Cooperation:
    case ERefresh::eER_Apply: SetFriendData(); break;
    case ERefresh::eER_UpdateRecommendFriendCD: OnCoolDownRefresh(); break;
    default: break;
    }
}

void CooperationUI::SetBaseData() {
    ZY_HOTFIX("CooperationUI.SetBaseData");
    if (!m_StageData) return;
    int32_t a1 = 0, a2 = 0;
    m_StageData->GetMax2Attr(a1, a2);
    ShopCommon::LoadIcon(IALoader, m_Type1.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(a1)));
    ShopCommon::LoadIcon(IALoader, m_Type2.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(a2)));
    UIElement::Show(m_TipMusic, m_StageData->m_Event == EStageEventType::eSET_Music);
    UIElement::Show(m_TipBullet, m_StageData->m_Event == EStageEventType::eSET_MessageEliminate);
}

void CooperationUI::SetFriendData() {
    ZY_HOTFIX("CooperationUI.SetFriendData");
    StageDB* s = Stage();
    FriendDB* f = Friends();
    const bool hadPartner = s && s->m_StageData.m_FriendData;
    size_t n = 0;
    auto add = [&](const std::shared_ptr<FriendData>& d, bool isFriend) {
        if (n >= m_CooperationFriendList.size()) return;
        CooperationFriend& c = *m_CooperationFriendList[n];
        c.m_FrienData = d;
        c.IsFriend = isFriend;
        c.SetData(IALoader, static_cast<int32_t>(n));
        c.SetActive(true);
        ++n;
    };
    if (f) {
        for (const auto& d : f->GetStageNPCData(m_StageData ? m_StageData->ID() : 0)) add(d, false);
        if (n < m_CooperationFriendList.size())
            for (const auto& d : f->GetRandFriendList(5)) add(d, true);
        if (n < m_CooperationFriendList.size())
            for (const auto& d : f->RecommendFriendList()) add(d, false);
        if (n < m_CooperationFriendList.size())
            for (const auto& d : f->GetRandNPCList(static_cast<int32_t>(m_CooperationFriendList.size() - n))) add(d, false);
    }
    for (size_t i = n; i < m_CooperationFriendList.size(); ++i) m_CooperationFriendList[i]->SetActive(false);
    if (s && !hadPartner && !m_CooperationFriendList.empty() && m_CooperationFriendList[0]->IsValid())
        s->m_StageData.m_FriendData = m_CooperationFriendList[0]->m_FrienData;
    OnCoolDownRefresh();
}

std::string CooperationUI::CoolDownText(double seconds) {
    if (seconds <= 0) return {};
    const int64_t r = static_cast<int64_t>(seconds) % 3600;
    return engine::Format("{0:D2}:{1:D2}", r / 60, r % 60);
}

void CooperationUI::OnCoolDownRefresh() {
    ZY_HOTFIX("CooperationUI.OnCoolDownRefresh");
    const double cd = Friends() ? Friends()->RecommendFriendCoolDownTime() : 0;
    UIElement::Show(m_RefreshIcon, cd <= 0);
    UIElement::Show(m_CoolDown, cd > 0);
    if (cd > 0) SetText(m_CoolDownText.get(), CoolDownText(cd));
}

void CooperationUI::RefreshList() {
    ZY_HOTFIX("CooperationUI.RefreshList");
    if (Friends() && Friends()->RecommendFriendCoolDownTime() > 0) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Text(ETextIndex::eTI_2097_CooperationCoolDown));
        return;
    }
    SendData::RefreshRecommendList();
}

void CooperationUI::Back() {
    ZY_HOTFIX("CooperationUI.Back");
    if (StageDB* s = Stage()) s->m_StageData.Clear();
    BackBtnClick(false);
}

void CooperationUI::NextStage() {
    if (!UIManager::IsExistUI(EUI::ui_mainstage)) UIManager::LoadUI(EUI::ui_mainstage, true);
}
