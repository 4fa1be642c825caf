/*
 * Shows obtained cards one at a time, pulling each from MiscDB until it has no more to give. Init
 * takes the first card and each press of the next button takes another; both store it in
 * m_CardUpdateData, from which ShowCard finds the table row and fills the window. The press that
 * finds no further card closes the window. GetChilds has to run first, as it finds the widgets
 * ShowCard fills and hooks up the button.
 */
#include "client/common/Shows.h"
#include "client/ui/wish/WindowGetCard.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/wish/WishServices.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace WishCardArt {

// Sets the offsets in both branches because one image serves card after card, so values left by
// the previous card must be overwritten.
void Place(engine::Image* art, const ZyCardQueryRow& card) {
    auto* rt = art ? dynamic_cast<engine::RectTransform*>(art->transform()) : nullptr;
    if (!rt) return;
    if (card.m_RareType == EZyRareType::eRT_SSR || card.m_RareType == EZyRareType::eRT_SR || card.m_CharTypeNum == 98) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        rt->SetAnchoredPosition({0, 0});
    } else {
        // The offsets lie 720 apart in x (-360 to 360) and 0 apart in y, so the art is 720 wider
        // than its anchor span, no taller, and shifted by -150 in y.
        rt->SetOffsetMin({-360, -150});
        rt->SetOffsetMax({360, -150});
        rt->SetAnchoredPosition({0, -150});
    }
}

// The row is found by card type and character number together; a missing table or row gives an
// empty name.
std::string CharacterName(const ZyCardQueryRow& card) {
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* row = chars ? chars->GetDataByGroupID(card.m_CardType, card.m_CharTypeNum) : nullptr;
    return row ? row->m_Name : std::string();
}

}  // namespace WishCardArt

void WindowGetCard::GetChilds() {
    engine::GameObject* root = gameObject();
    m_NextButton = UIElement::Get<engine::Button>(root, "btn_next");
    m_CardBackgroundImage = UIElement::Get<engine::Image>(root, "card/bg");
    m_CardImage = UIElement::Get<engine::Image>(root, "card/bg/art");
    m_CardText = UIElement::Get<engine::UIText>(root, "card/txt_card");
    m_CharacterText = UIElement::Get<engine::UIText>(root, "card/txt_char");
    m_New = UIElement::Find(root, "card/new");
    m_RRarityImage = UIElement::Get<engine::Image>(root, "card/rarity");
    m_Frame = UIElement::Find(root, "card/frame");
    m_Animator = root ? root->GetComponent<engine::Animator>() : nullptr;
    // The listener holds a Ref and tests it, so a click arriving once the window is gone does
    // nothing.
    engine::Ref<WindowGetCard> self(this);
    if (engine::Button* b = m_NextButton.get()) b->onClick.AddListener([self] { if (self) self->NextCard(); });
}

void WindowGetCard::Init() {
    ZY_HOTFIX("WindowGetCard.Init");
    MiscDB* misc = DB::IsValid() ? DB::Misc() : nullptr;
    if (misc && misc->TryGetGetCard(m_CardUpdateData)) ShowCard();
}

void WindowGetCard::ShowCard() {
    ZY_HOTFIX("WindowGetCard.ShowCard");
    const CardQueryTable* cards = QueryDB::Card();
    m_CardQueryRow = m_CardUpdateData && cards ? cards->GetDataByID(m_CardUpdateData->ID) : nullptr;
    // Null card data also ends here, which is why m_CardUpdateData can be dereferenced below. The
    // widgets keep what they showed before.
    if (!m_CardQueryRow) return;
    const ZyCardQueryRow& card = *m_CardQueryRow;
    ShopCommon::LoadIcon(IALoader, m_CardBackgroundImage.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, &card));
    ShopCommon::LoadIcon(IALoader, m_CardImage.get(), card.m_Lv1Icon);
    Shows::CardArt(m_CardImage.get(), &card);
    ShopCommon::SetText(m_CharacterText.get(), WishCardArt::CharacterName(card));
    ShopCommon::SetText(m_CardText.get(), card.m_Name);
    UIElement::Show(m_New, m_CardUpdateData->IsNew);
    ShopCommon::LoadIcon(IALoader, m_RRarityImage.get(), std::string(card.GetRareFrameImgName(ERareFromType::eRF_GetCard)));
    WishCardArt::Place(m_CardImage.get(), card);
    UIElement::Show(m_Frame, m_ShowFrame);
    if (engine::Animator* a = m_Animator.get()) {
        const char* state = card.m_RareType == EZyRareType::eRT_SSR ? "card_compose_ssr"
                            : card.m_RareType == EZyRareType::eRT_SR ? "card_compose_sr"
                                                                     : "card_compose_r";
        // Starting at time 0 replays the animation even when two cards in a row share a rarity and
        // so the same state.
        a->Play(state, 0, 0.0f);
    }
}

void WindowGetCard::NextCard() {
    ZY_HOTFIX("WindowGetCard.NextCard");
    MiscDB* misc = DB::IsValid() ? DB::Misc() : nullptr;
    if (misc && misc->TryGetGetCard(m_CardUpdateData)) {
        ShowCard();
        return;
    }
    // Reached when no card is left or the DB is not valid; the notebook service is called only
    // while ui_notebook exists.
    if (UIManager::IsExistUI(UIName::EUI::ui_notebook)) WishNotebookService::ClearGetCardLoading.Call();
    CloseBtnClick();
}
