/*
 * Draws mails with their attachments and sends the claim for a single mail. A mail cell hands its
 * shared mail to a newly loaded WindowMail and then calls Init, which fills the texts and the
 * attachment list from it. Both windows keep a MailItemList, whose cells are copied from a
 * template, reused between fills and hidden when surplus. GetChilds has to run before Init,
 * because Init writes into the widgets found there. A claim goes from GetBtnClick through the item
 * limit check to Claim, which sends the mail's UID and closes the window.
 */
#include "client/ui/social/MailWindows.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/social/MailDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/components/ItemRarity.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/social/SocialServices.h"
#include "engine/core/DateTime.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// The sender's own text, drawn as typed.
void SetPlainText(engine::UIText* text, const std::string& value) {
    if (!text) return;
    // Rich text goes off before the text is set, so the widget does not get a player's text while
    // it would still read markup.
    text->SetSupportRichText(false);
    text->SetText(value);
}

// Both kinds of card item get the mask over the icon; only eIT_CardClip also gets the clip mark.
bool IsCardKind(EZyItemType t) { return t == EZyItemType::eIT_CardClip || t == EZyItemType::eIT_Card; }

}  // namespace

namespace MailTexts {

std::string From(const std::string& sender) {
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_5502_MailFrom), sender);
}

std::string Deadline(int64_t mailTime) {
    const engine::DateTime t = Util::ConvertUnixTimeStamp(mailTime);
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_5501_MailDate), t.year, t.month, t.day, t.hour, t.minute);
}

}  // namespace MailTexts

void MailElement::Init(engine::GameObject* element) {
    ScrollViewCell::Init(element);
    m_Element = element;
    m_MainImg = UIElement::Get<engine::Image>(element, "img_icon");
    m_Title = UIElement::Get<engine::UIText>(element, "txt_title");
    m_Sender = UIElement::Get<engine::UIText>(element, "txt_sender");
    m_TimeEnd = UIElement::Get<engine::UIText>(element, "txt_time");
    m_DetailBtn = element ? element->GetComponent<engine::Button>() : nullptr;
    // The listener reads m_Data at the click, not here, so a recycled cell opens the mail it shows
    // at that moment.
    if (engine::Button* b = m_DetailBtn.get()) b->onClick.AddListener([this] { OpenMail(); });
}

void MailElement::SetData(int32_t index) {
    ZY_HOTFIX("MailElement.SetData", index);
    engine::GameObject* go = m_Element.get();
    if (!go) return;
    // A recycled cell may still show its previous mail, so a cell without data is switched off as
    // a whole instead of being cleared widget by widget.
    if (!m_Data) {
        go->SetActive(false);
        go->SetName("Empty");
        return;
    }
    go->SetActive(true);
    ShopCommon::LoadIcon(IALoader, m_MainImg.get(), m_Data->MailIcon());
    SetPlainText(m_Title.get(), m_Data->MailTitle());
    SetPlainText(m_Sender.get(), MailTexts::From(m_Data->SenderName()));
    ShopCommon::SetText(m_TimeEnd.get(), MailTexts::Deadline(m_Data->MailTime()));
    go->SetName(std::to_string(index));
}

void MailElement::OpenMail() {
    ZY_HOTFIX("MailElement.OpenMail");
    // The local copy goes into the callback by value. It keeps the mail alive until the window is
    // loaded, even if the cell gets another mail meanwhile.
    std::shared_ptr<MailData> mail = m_Data;
    if (!mail) return;
    UIManager::LoadWindowUI<WindowMail>(UIName::EUI::window_mail, [mail](WindowMail* w) {
        // The mail must be set before Init, which returns without drawing when m_Data is null.
        w->m_Data = mail;
        w->Init();
    });
}

WindowMailElement::WindowMailElement(engine::GameObject* element) : m_Element(element) {
    m_Icon = UIElement::Get<engine::Image>(element, "icon");
    m_Mask = UIElement::Find(element, "icon/mask");
    m_Clip = UIElement::Find(element, "clip");
    m_Name = UIElement::Get<engine::UIText>(element, "txt_name");
    m_Num = UIElement::Get<engine::UIText>(element, "txt_num");
    m_RarityImage = UIElement::Get<engine::Image>(element, "rarity");
    m_FrameRarityImage = UIElement::Get<engine::Image>(element, "frame");
    static constexpr const char* kRarities[] = {"N", "NH", "R", "SR", "SSR"};
    // The array order follows kRarities, so k = 3 finds "rarity/SR". ItemRarity::Show gets the
    // array in this order.
    for (int k = 0; k < 5; ++k) m_RarityImages[k] = UIElement::Get<engine::Image>(element, engine::Format("rarity/{0}", kRarities[k]));
}

void WindowMailElement::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("WindowMailElement.SetData");
    engine::GameObject* go = m_Element.get();
    if (!go) return;
    // Icon, name and type come from the item's table row, the amount from the item itself. An item
    // without a row hides the cell, just as no item does.
    const ZyItemQueryRow* row = m_Data ? m_Data->ItemQueryRow() : nullptr;
    if (!row) {
        go->SetActive(false);
        return;
    }
    // Needed on each fill: the cell may have been hidden as surplus by an earlier, longer list,
    // and the template it is copied from is hidden after the first fill.
    go->SetActive(true);
    ShopCommon::LoadIcon(loader, m_Icon.get(), row->m_Icon);
    ShopCommon::SetText(m_Name.get(), row->m_Name);
    ShopCommon::SetText(m_Num.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), m_Data->Amount));
    UIElement::Show(m_Clip, row->m_Type == EZyItemType::eIT_CardClip);
    UIElement::Show(m_Mask, IsCardKind(row->m_Type) || row->m_Type == EZyItemType::eIT_Expert);
    if (!ItemRarity::Show(loader, *row, m_FrameRarityImage.get(), m_RarityImage.get(), m_RarityImages)) return;
}

void MailItemList::Find(engine::GameObject* itemTemplate) { m_Item00 = itemTemplate; }

void MailItemList::Fill(const std::vector<std::shared_ptr<ZyItemData>>& items, ILoadAdapter* loader) {
    for (size_t i = 0; i < items.size(); ++i) {
        // Cells are made only when the list outgrows them. With 3 cells and 5 items, the first 3
        // are reused and 2 are made; a later fill with 2 items hides cells 2, 3 and 4.
        if (i >= m_Items.size()) {
            engine::GameObject* go = m_Item00 ? Util::NewElement(m_Item00.get()) : nullptr;
            // Without a template or a copy the fill stops here, and the items from this one on get
            // no cell.
            if (!go) break;
            m_Items.push_back(std::make_unique<WindowMailElement>(go));
        }
        m_Items[i]->m_Data = items[i];
        m_Items[i]->SetData(loader);
    }
    for (size_t i = items.size(); i < m_Items.size(); ++i) {
        // Dropping the item makes SetData hide the cell, and the cell no longer keeps the old item
        // alive.
        m_Items[i]->m_Data.reset();
        m_Items[i]->SetData(loader);
    }
    UIElement::Show(m_Item00, false);
}

void WindowMail::GetChilds() {
    ZY_HOTFIX("WindowMail.GetChilds");
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_From = UIElement::Get<engine::UIText>(root, "window/txt_from");
    m_Time = UIElement::Get<engine::UIText>(root, "window/txt_time");
    m_Content = UIElement::Get<engine::UIText>(root, "window/content/txt_content");
    m_List.Find(UIElement::Find(root, "window/items/item00"));
    m_GetBtn = UIElement::Get<engine::Button>(root, "window/btn_get");
    // The handlers hold a Ref and test it, so a click that arrives after the window is gone does
    // nothing.
    engine::Ref<WindowMail> self(this);
    if (engine::Button* b = m_GetBtn.get()) b->onClick.AddListener([self] { if (self) self->GetBtnClick(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowMail::Init() {
    ZY_HOTFIX("WindowMail.Init");
    if (!m_Data) return;
    SetPlainText(m_Title.get(), m_Data->MailTitle());
    SetPlainText(m_From.get(), MailTexts::From(m_Data->SenderName()));
    ShopCommon::SetText(m_Time.get(), MailTexts::Deadline(m_Data->MailTime()));
    SetPlainText(m_Content.get(), m_Data->MailContent());
    m_List.Fill(m_Data->ItemDatas(), IALoader);
    // Opening the mail clears its red point, whether or not it is claimed. The request goes out
    // only if this mail's UID has a point.
    if (SocialRedPointService::HasRedPoint.Call(false, ERedPointType::eRPT_Mail, m_Data->MailUID()))
        SendData::RemoveRedPoint(ERedPointType::eRPT_Mail, m_Data->MailUID());
}

void WindowMail::GetBtnClick() {
    ZY_HOTFIX("WindowMail.GetBtnClick");
    if (!m_Data) return;
    MailItemAmountDict items;
    m_Data->GetItemDict(items);
    engine::Ref<WindowMail> self(this);
    // The claim is passed on as the action of the limit check, so it is sent from that callback
    // and not from the click itself.
    Util::CheckItemReachMaxNum(items, MessageBoxAction([self](const std::any&) { if (self) self->Claim(); }));
}

void WindowMail::Claim() {
    ZY_HOTFIX("WindowMail.Claim");
    if (!m_Data) return;
    SendData::GetMailContent(m_Data->MailUID());
    CloseBtnClick();
}

void WindowGetAllMail::GetChilds() {
    ZY_HOTFIX("WindowGetAllMail.GetChilds");
    engine::GameObject* root = gameObject();
    m_List.Find(UIElement::Find(root, "window/items/viewport/content/item00"));
    engine::Ref<WindowGetAllMail> self(this);
    for (const char* path : {"window/btn_close", "window/btn_ok"})
        if (auto* b = UIElement::Get<engine::Button>(root, path))
            b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowGetAllMail::Init() {
    ZY_HOTFIX("WindowGetAllMail.Init");
    // The opener has to set m_ItemDatas before Init; without it the list stays as it is.
    if (!m_ItemDatas) return;
    m_List.Fill(m_ItemDatas->Items(), IALoader);
}
