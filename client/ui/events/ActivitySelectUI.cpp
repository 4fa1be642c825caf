/*
 * Fills a select screen with one picture card per target of an event's group and hands a tapped
 * card to its kind's own action. The screen and card templates hold the shared flow, while KindOps
 * supplies what differs: table, row fields, refresh code, hint and tap. Init looks up the children
 * once and then draws, and an accepted refresh code repeats the draw, so m_Data has to be set
 * before Init. Cards are kept between draws: a draw rebinds the leading ones and hides the rest.
 */
#include "client/ui/events/ActivitySelectUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/UIElement.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

using Data = std::shared_ptr<RecommendActivityQueryData>;

// Declared without a body, so a kind that has no specialization below stops the build instead of
// picking up a default. The specializations must offer the same members, since the templates call
// them by name.
template <class Kind>
struct KindOps;

template <>
struct KindOps<PlotSelectKind> {
    using Row = PlotActivityQueryRow;
    static constexpr ERefresh kOwnCode = ERefresh::eER_UpdatePlotActivity;
    // The program value that marks a target's select-page row. It is kept as int32_t because each
    // kind has its own program enum, and SetData compares them all in the same way.
    static constexpr int32_t kSelectProgram = static_cast<int32_t>(EPlotConditionProgram::ePCP_SeparatePage);
    // False makes the card hide its hint object once, in its constructor; SetData then leaves that
    // object alone.
    static constexpr bool kHasHint = false;
    static const PlotActivityQueryTable* Table() { return QueryDB::PlotActivity(); }
    static int32_t Target(const Row& r) { return static_cast<int32_t>(r.m_PlotTargetType); }
    // This kind keeps the picture name in m_ConditionVar2, where the other three use m_Value2.
    static const std::string& Picture(const Row& r) { return r.m_ConditionVar2; }
    // Not reached at run time, but needed: the card tests kHasHint with a plain if, so the call
    // has to compile for this kind too.
    static bool Hint(const RecommendActivityQueryData&, int32_t) { return false; }
    // The route is final: confirm, then send it and open the route's screen at once.
    static void Tap(const Data& data, const Row& row) {
        // Copied out as a number, so the closure that waits for the player's answer holds a shared
        // event and an int, not a reference to the row.
        const int32_t target = Target(row);
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_11122_CannotChange,
                              MessageBoxAction([data, target](const std::any&) {
                                  SendData::SelectPlotActivityCharacterRoute(data->ID(), data->m_TypeValue, target);
                                  Util::OpenPlotActivityUI(data, static_cast<EPlotTargetType>(target));
                              }));
    }
};

template <>
struct KindOps<ComplexSelectKind> {
    using Row = ComplexActivityQueryRow;
    static constexpr ERefresh kOwnCode = ERefresh::eER_ComplexActivity;
    static constexpr int32_t kSelectProgram = static_cast<int32_t>(EComplexConditionProgram::eCCP_SeparatePage);
    static constexpr bool kHasHint = true;
    static const ComplexActivityQueryTable* Table() { return QueryDB::ComplexActivity(); }
    static int32_t Target(const Row& r) { return static_cast<int32_t>(r.m_ComplexTargetType); }
    static const std::string& Picture(const Row& r) { return r.m_Value2; }
    static bool Hint(const RecommendActivityQueryData& data, int32_t target) {
        // The tests run left to right: the store is asked for only while the DB is valid, and the
        // method is called only on a non-null store. Otherwise there is no hint.
        return DB::IsValid() && DB::RedPoint() && DB::RedPoint()->IsComplexActivitySelectHint(data, target);
    }
    static void Tap(const Data& data, const Row& row) { Util::OpenComplexActivityUI(data, row.m_ComplexTargetType); }
};

template <>
struct KindOps<ScoreSelectKind> {
    using Row = ScoreActivityQueryRow;
    static constexpr ERefresh kOwnCode = ERefresh::eER_ScoreActivity;
    static constexpr int32_t kSelectProgram = static_cast<int32_t>(EScoreConditionProgram::eSCP_SeparatePage);
    static constexpr bool kHasHint = true;
    static const ScoreActivityQueryTable* Table() { return QueryDB::ScoreActivity(); }
    static int32_t Target(const Row& r) { return static_cast<int32_t>(r.m_ScoreTargetType); }
    static const std::string& Picture(const Row& r) { return r.m_Value2; }
    static bool Hint(const RecommendActivityQueryData& data, int32_t target) {
        return DB::IsValid() && DB::RedPoint() && DB::RedPoint()->IsScoreActivitySelectHint(data, target);
    }
    static void Tap(const Data& data, const Row& row) { Util::OpenScoreActivityUI(data, row.m_ScoreTargetType); }
};

template <>
struct KindOps<MissionSelectKind> {
    using Row = MissionActivityQueryRow;
    static constexpr ERefresh kOwnCode = ERefresh::eER_MissionActivity;
    static constexpr int32_t kSelectProgram = static_cast<int32_t>(EMissionConditionProgram::eECP_SeparatePage);
    static constexpr bool kHasHint = false;
    static const MissionActivityQueryTable* Table() { return QueryDB::MissionActivity(); }
    static int32_t Target(const Row& r) { return static_cast<int32_t>(r.m_MissionTargetType); }
    static const std::string& Picture(const Row& r) { return r.m_Value2; }
    static bool Hint(const RecommendActivityQueryData&, int32_t) { return false; }
    static void Tap(const Data& data, const Row& row) { Util::OpenMissionActivityUI(data, row.m_MissionTargetType); }
};

// Indexed by target minus one: target 1 takes name/character1 and target 5 takes name/npc.
constexpr const char* kPlateNames[5] = {"name/character1", "name/character2", "name/character3", "name/character4",
                                        "name/npc"};

}  // namespace

// Looks up the parts of one cloned element. The click handler is added here and not in SetData, so
// rebinding a card never stacks up listeners. It captures the bare this, so the card has to stay
// at its address for as long as the button can fire.
template <class Kind>
ActivitySelectItem<Kind>::ActivitySelectItem(engine::GameObject* item, ILoadAdapter* loader)
    : m_Item(item), m_IALoader(loader) {
    m_Button = item ? item->GetComponent<engine::Button>() : nullptr;
    m_NameImage = UIElement::Get<engine::Image>(item, "name");
    for (int i = 0; i < 5; ++i) m_NameImages[i] = UIElement::Get<engine::Image>(item, kPlateNames[i]);
    m_CardImage = UIElement::Get<engine::Image>(item, "mask/image");
    m_Hint = UIElement::Find(item, "hint");
    if (!KindOps<Kind>::kHasHint) UIElement::Show(m_Hint, false);
    if (engine::Button* b = m_Button.get()) b->onClick.AddListener([this] { OnClick(); });
}

// Binds the card to an event and a row, or hides it when either is null. Both members are stored
// before the test, so a card retired with a null pair also lets go of its old event, and OnClick
// then does nothing.
template <class Kind>
void ActivitySelectItem<Kind>::SetData(std::shared_ptr<RecommendActivityQueryData> data, const Row* row) {
    m_RecommendActivityQueryData = std::move(data);
    m_Row = row;
    if (!m_RecommendActivityQueryData || !m_Row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const int32_t target = KindOps<Kind>::Target(*m_Row);
    // A target outside 1 to 5 has no plate and leaves the name image as it was. Target 3 copies
    // the sprite at index 2, name/character3.
    if (target >= 1 && target <= 5) EventCommon::CopySprite(m_NameImage.get(), m_NameImages[target - 1].get());
    // The card loads the "_2" variant of the row's picture: a row that names "abc" loads "abc_2".
    EventCommon::LoadIcon(m_IALoader, m_CardImage.get(), KindOps<Kind>::Picture(*m_Row) + "_2");
    // Asked again on each draw, so a refresh can clear a hint as well as raise it.
    if (KindOps<Kind>::kHasHint) UIElement::Show(m_Hint, KindOps<Kind>::Hint(*m_RecommendActivityQueryData, target));
}

template <class Kind>
void ActivitySelectItem<Kind>::OnClick() {
    if (m_RecommendActivityQueryData && m_Row) KindOps<Kind>::Tap(m_RecommendActivityQueryData, *m_Row);
}

template <class Kind>
void ActivitySelectUI<Kind>::GetChilds() {
    // The body runs once, so another Init on the same screen does not add a second back handler.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_BackButton = UIElement::Get<engine::Button>(root, "space");
    m_BackgroundImage = UIElement::Get<engine::Image>(root, "screen/window/background");
    m_TimeText = UIElement::Get<engine::UIText>(root, "screen/window/time");
    m_TitleText = UIElement::Get<engine::UIText>(root, "screen/window/title");
    m_ContentText = UIElement::Get<engine::UIText>(root, "screen/window/content");
    // Has to come before SetData, which asks m_Items for cards made from this template.
    m_Items.SetTemplate(UIElement::Find(root, "screen/window/selects/selectItem"));
    // The listener holds a Ref and tests it when pressed, so a press after the screen is gone does
    // nothing.
    engine::Ref<ActivitySelectUI> self(this);
    if (engine::Button* b = m_BackButton.get()) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
    Util::SetScreenSize("screen", transform());
}

template <class Kind>
bool ActivitySelectUI<Kind>::Init(IAsyncRequestLoad*) {
    // The frame's background is the home page itself, which would cover this screen: off.
    SetMenuShow(false, true, true, false);
    GetChilds();
    SetData();
    // True in every case: without m_Data, SetData returns at once and the screen opens undrawn.
    return true;
}

template <class Kind>
void ActivitySelectUI<Kind>::SetMenuState() {
    // The same four flags as in Init; a change to one belongs in the other.
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

template <class Kind>
void ActivitySelectUI<Kind>::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_BackRefresh || code == KindOps<Kind>::kOwnCode) SetData();
}

// Draws the header, then the cards. If the table or the event's group is missing it returns after
// the header, and the cards stay as the last draw left them.
template <class Kind>
void ActivitySelectUI<Kind>::SetData() {
    if (!m_Data) return;
    if (!m_Data->m_BackgroundImg.empty()) EventCommon::LoadIcon(IALoader, m_BackgroundImage.get(), m_Data->m_BackgroundImg);
    EventCommon::SetText(m_TimeText.get(), m_Data->m_Time);
    EventCommon::SetText(m_TitleText.get(), m_Data->m_Title);
    EventCommon::SetText(m_ContentText.get(), m_Data->m_Content);
    const auto* table = KindOps<Kind>::Table();
    const auto* targets = table ? table->GetDataByGroup(m_Data->m_TypeValue) : nullptr;
    if (!targets) return;
    // Counts filled cards, not visited targets, so a target without a select row leaves no gap. If
    // the first and third of three targets have one, they fill cards 0 and 1.
    size_t n = 0;
    for (const auto& [target, rows] : *targets) {
        const Row* select = nullptr;
        // The first row with the select program stands for the target; later ones are ignored.
        for (const Row* row : rows)
            if (static_cast<int32_t>(row->m_Program) == KindOps<Kind>::kSelectProgram) {
                select = row;
                break;
            }
        if (!select) continue;
        // Copied to a local so that the factory lambda captures the pointer alone and not the
        // screen.
        ILoadAdapter* loader = IALoader;
        auto* card = m_Items.At(n, [loader](engine::GameObject* go) { return std::make_unique<ActivitySelectItem<Kind>>(go, loader); });
        // Stops with n equal to the cards filled so far, so the hiding pass below still starts at
        // the right index.
        if (!card) break;
        card->SetData(m_Data, select);
        ++n;
    }
    // Retires cards left from a longer draw: with four cards and n = 2, cards 2 and 3 get the null
    // pair, which hides them.
    for (size_t i = n; i < m_Items.size(); ++i) m_Items[i]->SetData(nullptr, nullptr);
}

// The member bodies and KindOps are visible only in this source file, so each kind is instantiated
// here by hand. A new kind needs a KindOps specialization above and its own card and screen lines
// in this list.
template class ActivitySelectItem<PlotSelectKind>;
template class ActivitySelectItem<ComplexSelectKind>;
template class ActivitySelectItem<ScoreSelectKind>;
template class ActivitySelectItem<MissionSelectKind>;
template class ActivitySelectUI<PlotSelectKind>;
template class ActivitySelectUI<ComplexSelectKind>;
template class ActivitySelectUI<ScoreSelectKind>;
template class ActivitySelectUI<MissionSelectKind>;
