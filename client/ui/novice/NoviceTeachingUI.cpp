/*
 * Runs scripted tutorials over the game's screens. NoviceCheck offers a tutorial row, PlayNovice
 * decides whether it may start, and a state machine script loaded by name then drives it. While it
 * runs, a raycast catcher takes the clicks and turns them into state machine events, and UIManager
 * actions stay locked. AllEnd undoes this, reports the row as executed and frees the runner. The
 * runner's stateMachine pointer doubles as the busy mark: a load is refused while it is set.
 * m_Data holds the row last loaded and feeds the skip rule, the logs and the completion report.
 */
#include "client/ui/novice/NoviceTeachingUI.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/items/ItemDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/MailDB.h"
#include "client/store/social/RecordDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/profile/PartUI.h"
#include "client/ui/wish/WishUI.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/novice/NoviceServices.h"
#include "engine/assets/AssetObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Application.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using engine::Debug;
using engine::Format;

namespace {
// Invoke and CancelInvoke find the timer by this key, so both must use the same one or a pending
// button can't be called off.
constexpr const char* kSkipInvoke = "ShowSkipBtn";
// Tutorials with these two names open through a phone or line message, and get neither the delayed
// skip button nor m_CanAutoClose.
constexpr const char* kPhoneCallNovice = "novice_00_08_01";
constexpr const char* kPhoneLineNovice = "novice_00_09_01";

// Gives null until both the DB and its character store exist, so callers have to test the result.
SystemLockData* Locks() { return DB::IsValid() && DB::Char() ? &DB::Char()->GetSystemLockData() : nullptr; }

// Changes only the ASCII letters A to Z and leaves other bytes alone, whatever the locale:
// "Novice_01" becomes "novice_01". Script names pass through here before they are requested.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
}  // namespace

// Logs an error when there is no instance. NoviceCheck reads dialogSys directly instead, so there
// a missing instance passes without a message.
NoviceTeachingUI* NoviceTeachingUI::Instance() {
    ZY_HOTFIX_SR("NoviceTeachingUI.Instance");
    if (NoviceTeachingUI* ui = dialogSys.get()) return ui;
    Debug::LogError("NoviceTeachingUI script instance is null");
    return nullptr;
}

void NoviceTeachingUI::Awake() {
    ZY_HOTFIX("NoviceTeachingUI.Awake");
    MainMenu::Awake();
    dialogSys = this;
    // Second reference to the runner, because state can be cleared while this object lives;
    // LoadNoviceTeachingDataByName restores it from here.
    m_OwnRunner = state;
    if (!m_Raycast) m_Raycast = GetComponent<engine::Graphic>();
    // The listeners hold a Ref and test it, so a click that comes after this object is gone does
    // nothing.
    engine::Ref<NoviceTeachingUI> self(this);
    if (engine::Button* skip = m_SkipBtn.get()) {
        skip->onClick.AddListener([self] { if (self) self->SkipNovice(); });
        skip->gameObject()->SetActive(false);
    }
    if (engine::Graphic* pic = m_ScreenPic.get()) {
        auto* trigger = pic->gameObject()->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = pic->gameObject()->AddComponent<engine::EventTrigger>();
        trigger->AddEntry(engine::EventTriggerType::PointerClick).callback.AddListener([self](engine::BaseEventData*) {
            if (self) self->CompleteText();
        });
    }
    // The catcher stays off until a tutorial loads; left on, it would take the clicks meant for
    // the screens.
    SetRayCast(false);
    Util::SetScreenSize("screen", transform());
    m_ScreenWidth = static_cast<float>(engine::Screen::width());
    // The height is capped at twice the width: 1080x2400 gives 2160, while 1080x1920 keeps 1920.
    m_ScreenHeight = std::min(static_cast<float>(engine::Screen::height()), m_ScreenWidth * 2);
}

// Picks one of two scripts: the dialogue event named in DB::Misc, requested through the loader,
// or, without a name or a loader, the machine already set on the runner.
void NoviceTeachingUI::Start() {
    ZY_HOTFIX("NoviceTeachingUI.Start");
    if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
    StateMachine::StateMachineBehaviour* runner = state.get();
    if (!runner) return;
    // Stopped first, so the machine already on the runner doesn't play while a named script is
    // being requested.
    runner->DisableStateMachine(true);
    std::string name;
    if (DB::IsValid() && DB::Misc()) {
        name = DB::Misc()->DialogEventName();
        // The name is good for one use. Left in place, it would replay the same dialogue at the
        // next Start.
        DB::Misc()->ClearDialogEventName();
    }
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (!name.empty() && loader) {
        engine::Ref<NoviceTeachingUI> self(this);
        loader->RequestNovice(Lower(name), [self](std::shared_ptr<StateMachine::StateMachine> script) {
            StateMachine::StateMachineBehaviour* r = self ? self->state.get() : nullptr;
            // Without a script the runner stays stopped, since the branch below that enables it
            // has been passed over by the return.
            if (!r || !script) return;
            r->stateMachine = engine::AssetObject::Instantiate(script);
            r->SetEnabled(true);
            r->EnableStateMachine();
        });
        return;
    }
    runner->SetEnabled(true);
    runner->EnableStateMachine();
}

void NoviceTeachingUI::OnDestroy() {
    // Only the registered instance clears the pointer. If a newer one has taken over in Awake, it
    // stays registered.
    if (dialogSys.get() == this) dialogSys = nullptr;
}

bool NoviceTeachingUI::Init(IAsyncRequestLoad*) { return true; }

void NoviceTeachingUI::Refresh(ERefresh, IRefreshData*) {}

void NoviceTeachingUI::SetRayCast(bool on) {
    ZY_HOTFIX("NoviceTeachingUI.SetRayCast", on);
    if (engine::Graphic* catcher = m_Raycast.get()) catcher->SetRaycastTarget(on);
}

bool NoviceTeachingUI::IsPlaying() const {
    const StateMachine::StateMachineBehaviour* runner = state.get();
    if (!runner) return false;
    // A paused runner that still holds a machine counts as playing, so a tutorial waiting midway
    // blocks a new one.
    return !runner->isPaused || runner->stateMachine != nullptr;
}

// True means the row was taken up, either by trying to load its script or by asking the player. It
// doesn't mean that the tutorial finished or that its script was found. NoviceCheck stops offering
// the row after a true and may offer it again after a false.
bool NoviceTeachingUI::PlayNovice(const SystemUnlockQueryRow* row) {
    ZY_HOTFIX_R("NoviceTeachingUI.PlayNovice", row);
    if (!row || row->m_NoviceID.empty()) return false;
    SystemLockData* locks = Locks();
    if (!locks) return false;
    const int32_t id = row->m_Id, pre = row->m_PreNoviceID;
    if (IsPlaying()) return false;
    if (!locks->CanExecute(id)) return false;
    // A predecessor of 0 means there is none; any other id must have been executed first.
    if (pre != 0 && !locks->IsExecute(pre)) return false;
    if (!CheckNovice(*row)) {
        Debug::Log(Format("Novice:Can't Execute Novice :{0}", id));
        return false;
    }
    // Rows unlocked by a stage failure ask the player first. The first action plays the tutorial;
    // the second only reports it as executed. The row pointer is kept until the answer comes, so
    // the row has to outlive the box.
    if (row->m_UnlockWay == ESystemUnlockWay::ESUW_StageFail) {
        const std::string name = row->m_NoviceID;
        Util::CheckMessageBox(
            ETextIndex::eTI_10201_System, ETextIndex::eTI_42524_NoviceWatchAgain,
            MessageBoxAction(this, [this, name, row](const std::any&) { LoadNoviceTeachingDataByName(name, row); }),
            MessageBoxAction(MessageBoxAction::Function([id](const std::any&) { SendData::ExecuteNoviceTeach(id); })));
        return true;
    }
    LoadNoviceTeachingDataByName(row->m_NoviceID, row);
    return true;
}

namespace {
// The screen's tutorial starts only when that screen is stacked and was opened for it.
bool IsShowNoviceScreen(UIName::EUI eui) {
    switch (eui) {
        case UIName::EUI::ui_card:
            if (auto* card = UIManager::GetUI<CardUI>(eui)) return card->m_IsShowNovice;
            return false;
        case UIName::EUI::ui_wish:
            if (auto* wish = UIManager::GetUI<WishUI>(eui)) return wish->m_IsShowNovice;
            return false;
        case UIName::EUI::ui_part:
            if (auto* part = UIManager::GetUI<PartUI>(eui)) return part->m_IsShowNovice;
            return false;
        default:
            return false;
    }
}
}  // namespace

// Tests by row id whether the player has the data that the tutorial relies on, such as a mail, an
// item or an open stage. Ids not listed pass, and so does everything when there is no DB, though
// PlayNovice has already stopped in that case.
bool NoviceTeachingUI::CheckNovice(const SystemUnlockQueryRow& row) {
    ZY_HOTFIX_SR("NoviceTeachingUI.CheckNovice", &row);
    if (!DB::IsValid()) return true;
    // Without a stage store both values become 0, which fails each of the stage conditions below.
    auto stageOpen = [](int32_t& chapter, int32_t& stage) {
        chapter = stage = 0;
        if (StageDB* s = DB::Stage()) {
            chapter = s->m_MainStageOpen.m_Chapter;
            stage = s->m_MainStageOpen.m_Stage;
        }
    };
    auto hasMail = [](int32_t mail) { return DB::Mail() && DB::Mail()->FindMailData(mail); };
    auto fail = [](const std::string& message) {
        Debug::Log(message);
        return false;
    };
    int32_t chapter = 0, stage = 0;
    switch (row.m_Id) {
        case 102:
        case 203:
            stageOpen(chapter, stage);
            // Any chapter other than 0 is far enough: 0-1 fails, 0-2 and 1-1 pass.
            return chapter != 0 || stage >= 2 ? true : fail("Novice:Stage 0-2 not open");
        case 903:
            stageOpen(chapter, stage);
            return chapter != 0 || stage >= 10 ? true : fail("Novice:Stage 0-10 not open");
        case 10102:
            stageOpen(chapter, stage);
            // Chapter 1 needs stage 2 or later, and higher chapters pass at any stage: 1-1 fails,
            // 1-2 and 2-1 pass.
            return chapter > 0 && (chapter != 1 || stage > 1) ? true : fail("Novice:Stage 1-2 not open");
        case 201:
            return hasMail(10) ? true : fail("Novice:Don't have mail:10");
        case 1101:
            return hasMail(3) ? true : fail("Novice:Don't have mail:3");
        case 1502:
            // One of the four mails is enough.
            for (int32_t mail : {6, 7, 8, 9})
                if (hasMail(mail)) return true;
            return fail("Novice:Don't have mail:6/7/8/9");
        case 1102: {
            ItemDB* items = DB::Item();
            // At least one of the four kinds must be held, and each kind held needs 50 or more.
            // Missing kinds don't count against the player: 60 of 44001 alone passes, but 60 of
            // 44001 with 20 of 44002 fails.
            bool held = false, enough = true;
            for (int32_t clip : {44001, 44002, 44003, 44004}) {
                auto item = items ? items->GetItem(clip) : nullptr;
                if (!item) continue;
                held = true;
                if (item->Amount < 50) enough = false;
            }
            if (!held) return fail("Novice:Don't have item:41010");
            // The result is collected instead of returned at once, so a shortage of items and a
            // shortage of gold are both logged.
            bool pass = true;
            if (!enough) pass = fail("Novice:item 41010 not enough");
            const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
            if (!player || !player->CheckCurrency(ECurrencyType::eCI_Gold, 6500)) pass = fail("Novice:gold not enough");
            return pass;
        }
        case 2:
            return IsShowNoviceScreen(UIName::EUI::ui_card);
        case 3:
            return IsShowNoviceScreen(UIName::EUI::ui_wish);
        case 4:
            return IsShowNoviceScreen(UIName::EUI::ui_part);
        case 401:
        case 402:
            return DB::News() && !DB::News()->GetAllNews().empty() ? true : fail("Novice:Don't have news");
        case 501:
        case 502: {
            ItemmallDB* mall = DB::Itemmall();
            ItemmallDB::GoodsList goods;
            // The order of these tests matters: front() may be read only once the list is known
            // not to be empty.
            if (!mall || !mall->GetShelvesItems(EShelvesGoodsClass::eSHC_CardGacha, 1, goods) || goods.empty() || !goods.front())
                return fail("Novice:No shelve data");
            const int32_t coolDown = mall->GetFreePurchaseCoolDown(goods.front()->GetGoodsTypeValue());
            const int32_t now = DB::System() ? DB::System()->CurrentServerTime() : 0;
            // The cooldown is a point in server time, not a duration, and -1 passes without a
            // comparison. At time 1000, a value of 1000 passes and 1001 fails.
            return coolDown == -1 || coolDown <= now ? true : fail("Novice:Can't do wish");
        }
        case 503:
        case 508: {
            const ParameterQueryTable* params = QueryDB::Param();
            ItemDB* items = DB::Item();
            if (!params || !items) return false;
            // The item ids come from the parameter table, and holding any one of the three is
            // enough. A parameter that can't be read is passed over.
            for (EParamIndex param : {EParamIndex::e305_ExpItem01, EParamIndex::e306_ExpItem02, EParamIndex::e307_ExpItem03}) {
                int32_t itemID = 0;
                if (params->GetIntValue(param, itemID) && items->GetItem(itemID)) return true;
            }
            return false;
        }
        case 1001:
            return DB::Card() && DB::Card()->GetExpertdByID(1) ? true : fail("Novice:Don't have expert:1");
        case 1201:
        case 1202:
            return DB::FB() && DB::FB()->CanFBReply(51) ? true : fail("Novice:FB can't reply");
        case 1301: {
            stageOpen(chapter, stage);
            bool pass = true;
            // 0-13 fails and 0-14 passes. As with the gold check, the second condition is still
            // tested so that both reasons reach the log.
            if (chapter == 0 && stage <= 13) pass = fail("Novice:Stage 0-14 Not Open");
            if (!DB::Card() || DB::Card()->Experts().empty()) pass = fail("Novice:Don't have expert");
            return pass;
        }
        case 1303: {
            const ZyMainMapQueryRow* selected = DB::Stage() ? DB::Stage()->m_NowSelecetMainMapStage : nullptr;
            // Having no stage selected passes; only a selected music stage holds the tutorial
            // back.
            return !selected || selected->m_Event != EStageEventType::eSET_Music;
        }
        case 10104:
        case 10105:
        case 10106: {
            // Each row id has its own outing: 10104 needs 5701, 10105 needs 5901 and 10106 needs
            // 6301.
            const int32_t outing = row.m_Id == 10104 ? 5701 : row.m_Id == 10105 ? 5901 : 6301;
            return DB::OutDoor() && DB::OutDoor()->GetOutDoorDataByID(outing)
                       ? true
                       : fail(Format("Novice:Don't have outdoor data:{0}", outing));
        }
        case 11701:
        case 11702: {
            ItemDB* items = DB::Item();
            if (!items) return false;
            // A single entry in PartItems refuses the tutorial, even if the player also owns part
            // items.
            if (!items->PartItems().empty()) return fail("Novice:Have part executing");
            return !items->GetItems(EZyItemType::eIT_Part).empty() ? true : fail("Novice:No part items");
        }
        case 11801: {
            const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
            return player && player->CheckCurrency(ECurrencyType::eCI_Show, 300) ? true
                                                                                  : fail("Novice:Don't have currency:10 300");
        }
        case 22003:
            return DB::Card() && !DB::Card()->GetCanDecomposeCardsByUIType(ZyType::ECardUIToggleType::eBT_All).empty()
                       ? true
                       : fail("Novice:Don't have card to decompose");
        default:
            return true;
    }
}

void NoviceTeachingUI::LoadNoviceTeachingDataByName(const std::string& name, const SystemUnlockQueryRow* row) {
    ZY_HOTFIX("NoviceTeachingUI.LoadNoviceTeachingDataByName", name, row);
    // The dialogue scene clears the reference when it starts: take the own runner again.
    if (!state) state = m_OwnRunner;
    StateMachine::StateMachineBehaviour* runner = state.get();
    // PlayNovice has already tested this, but another tutorial may have started while its message
    // box was open. The test comes before any state changes, so the running one is left untouched.
    if (!runner || runner->stateMachine) return;
    m_Data = row;
    SetRayCast(true);
    // In editor mode the script is loaded without the phone and line messages and without the skip
    // button.
    if (!IsEditorMode) {
        m_CanAutoClose = false;
        if (name == kPhoneCallNovice) {
            RecordDataPtr record = DB::Record() ? DB::Record()->GetRecordByID(1) : nullptr;
            // Without this record no call is shown, but the script is still requested further
            // down.
            if (record) {
                // An open phone window is switched over directly. Otherwise the call goes in as a
                // message, after older phone messages are cleared so that they don't come up with
                // it.
                if (WindowUI* window = UIManager::GetWindowUI(UIName::EUI::window_phone)) {
                    NovicePhoneService::WindowPhone_SetNovice.Call(false, window);
                } else {
                    MessageCenter::ClearMessage(EMessageType::eMT_PhoneMessage);
                    PhoneMessagePacket packet;
                    packet.RecordData = record;
                    MessageCenter::AddMessage(EMessageType::eMT_PhoneMessage, packet);
                    MessageCenter::Notify(EMessageType::eMT_PhoneMessage, true);
                }
            }
        } else if (name == kPhoneLineNovice) {
            LineDataPtr line = DB::Line() ? DB::Line()->GetLineByID(2) : nullptr;
            if (line) {
                if (WindowUI* window = UIManager::GetWindowUI(UIName::EUI::window_line)) {
                    NovicePhoneService::WindowLine_SetNovice.Call(false, window);
                } else {
                    MessageCenter::ClearMessage(EMessageType::eMT_LineMessage);
                    LineMessagePacket packet;
                    packet.LineData = line;
                    MessageCenter::AddMessage(EMessageType::eMT_LineMessage, packet);
                    MessageCenter::Notify(EMessageType::eMT_LineMessage, true);
                }
            }
        } else {
            m_CanAutoClose = true;
            // Clears what an earlier tutorial may have left: a visible button, or a timer that
            // would show it before the new delay is over.
            if (engine::Button* skip = m_SkipBtn.get()) skip->gameObject()->SetActive(false);
            CancelInvoke(kSkipInvoke);
            engine::Ref<NoviceTeachingUI> self(this);
            Invoke(kSkipInvoke, kSkipDelay, [self] { if (self) self->ShowSkipBtn(); });
        }
    }
    // Locked before the request, because the script can arrive inside that call. m_IsUILocked
    // pairs this lock with a single release.
    UIManager::LockUIActions();
    m_IsUILocked = true;
    bool called = false;
    if (ILoadAdapter* loader = ResourceLoader::Adapter()) {
        engine::Ref<NoviceTeachingUI> self(this);
        // The callback writes to a local by reference, which holds only because the loader answers
        // before RequestNovice returns. A loader that answers later would need another way to
        // report a missing script.
        loader->RequestNovice(Lower(name), [self, &called](std::shared_ptr<StateMachine::StateMachine> script) {
            called = true;
            if (self) self->OnScript(std::move(script));
        });
    }
    if (!called) {
        // The request answers at once or never: without a script nothing would ever
        // switch the catcher off or release the screens.
        Debug::LogError(Format("NoviceTeachingUI: tutorial script {0} not found", name));
        CancelInvoke(kSkipInvoke);
        SetRayCast(false);
        if (m_IsUILocked) {
            UIManager::ReleaseUIActions();
            m_IsUILocked = false;
        }
    }
}

void NoviceTeachingUI::OnScript(std::shared_ptr<StateMachine::StateMachine> script) {
    StateMachine::StateMachineBehaviour* runner = state.get();
    if (!runner || !script) return;
    // The runner gets its own instance, so the loaded script itself isn't the one being played.
    runner->ChangeStageMachine(engine::AssetObject::Instantiate(script));
    // The next frame enters the any-state and the default state, each once.
    runner->startedEnter = false;
    runner->SetEnabled(true);
    runner->EnableStateMachine();
}

void NoviceTeachingUI::ShowSkipBtn() {
    ZY_HOTFIX("NoviceTeachingUI.ShowSkipBtn");
    // A value of 1 in m_CanSkip forbids skipping: the button stays hidden here, and SkipNovice
    // answers with a refusal. Any other value, or no row, allows it.
    if (m_Data && m_Data->m_CanSkip == 1) return;
    if (engine::Button* skip = m_SkipBtn.get()) skip->gameObject()->SetActive(true);
}

void NoviceTeachingUI::SkipNovice() {
    ZY_HOTFIX("NoviceTeachingUI.SkipNovice");
    if (m_Data && m_Data->m_CanSkip == 1) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_42525_NoviceCannotSkip));
        return;
    }
    // Keeps a second press from stacking another question on an open box.
    if (UIManager::IsExistWindowUI(UIName::EUI::window_check)) return;
    engine::Ref<NoviceTeachingUI> self(this);
    Util::CheckMessageBox(
        ETextIndex::eTI_10201_System, ETextIndex::eTI_42523_NoviceSkip,
        MessageBoxAction(this, [this](const std::any&) { AllEnd(); }),
        MessageBoxAction(MessageBoxAction::Function([](const std::any&) {})), {},
        [self](WindowCheck* box) {
            engine::Canvas* own = self ? self->GetComponent<engine::Canvas>() : nullptr;
            engine::Canvas* canvas = box ? box->GetComponent<engine::Canvas>() : nullptr;
            // Raises the box above the tutorial's own canvas, which would otherwise cover it: with
            // an own order of 100 the box gets 120. The order counts for a nested canvas only once
            // override sorting is on.
            if (own && canvas) {
                canvas->SetOverrideSorting(true);
                canvas->SetSortingOrder(own->sortingOrder() + 20);
            }
        });
}

// Ends a tutorial and puts the screens back as they were, also when the player confirms the skip.
// m_Data isn't cleared, so it still names this row until the next load.
void NoviceTeachingUI::AllEnd() {
    ZY_HOTFIX("NoviceTeachingUI.AllEnd");
    CancelInvoke(kSkipInvoke);
    if (engine::Button* skip = m_SkipBtn.get()) skip->gameObject()->SetActive(false);
    SetRayCast(false);
    // Marked locally at once, without waiting for an answer to the report sent below.
    if (m_Data)
        if (SystemLockData* locks = Locks())
            if (SystemLockState* entry = locks->Find(m_Data->m_Id)) entry->m_isExecute = true;
    for (auto& holder : m_ShowObj)
        if (engine::GameObject* go = holder.get()) engine::Destroy(go);
    m_ShowObj.clear();
    if (engine::GameObject* hint = m_HintTxtObj.get()) hint->SetActive(false);
    if (engine::GameObject* dialog = m_HintDialogObj.get()) dialog->SetActive(false);
    m_checkdialog = false;
    IsCheckTarget = false;
    for (auto& target : m_ControlTatget) {
        engine::GameObject* go = target.get();
        if (!go || !go->IsAlive()) continue;
        // The raycaster goes before the canvas because it depends on the canvas of the same
        // object. Without both, the target is drawn and hit again as part of its parent canvas.
        if (auto* raycaster = go->GetComponent<engine::GraphicRaycaster>()) engine::DestroyImmediate(raycaster);
        if (auto* canvas = go->GetComponent<engine::Canvas>()) engine::DestroyImmediate(canvas);
    }
    m_ControlTatget.clear();
    m_ControlPath.clear();
    SetMask(false, engine::Color::black());
    if (m_Data) SendData::ExecuteNoviceTeach(m_Data->m_Id);
    if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        // Dropping the machine is what lets the next tutorial load; stopping the runner alone
        // would leave IsPlaying true.
        runner->stateMachine = nullptr;
        runner->DisableStateMachine(true);
    }
    // The flag makes a second AllEnd harmless to the lock count, since only a lock taken here is
    // released.
    if (m_IsUILocked) {
        UIManager::ReleaseUIActions();
        m_IsUILocked = false;
    }
    if (UIManager* manager = UIManager::main.get()) manager->ReSetNowUI();
}

// Reports the row as executed without closing anything. AllEnd sends the same report again when
// the tutorial ends.
void NoviceTeachingUI::EndSignal() {
    ZY_HOTFIX("NoviceTeachingUI.EndSignal");
    if (m_Data) SendData::ExecuteNoviceTeach(m_Data->m_Id);
}

// hasText tells an empty text from no value: when it is false, text is ignored and the event
// carries an empty AnyValue.
void NoviceTeachingUI::SendEvent(const std::string& name, const std::string& text, bool hasText) {
    if (StateMachine::StateMachineBehaviour* runner = state.get())
        runner->SendEvent(name, hasText ? StateMachine::AnyValue(text) : StateMachine::AnyValue());
}

// Puts highlighted targets back into their parents' drawing order but leaves their canvases in
// place; AllEnd removes those. Targets destroyed in the meantime are passed over.
void NoviceTeachingUI::LowerTargets() {
    for (auto& target : m_ControlTatget)
        if (engine::GameObject* go = target.get(); go && go->IsAlive())
            if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(false);
}

void NoviceTeachingUI::OnPointerClick(engine::PointerEventData&) {
    ZY_HOTFIX("NoviceTeachingUI.OnPointerClick");
    // With a dialogue up, a click counts only while m_waiting is set.
    if (m_checkdialog && !m_waiting) return;
    // While a certain target has to be pressed, clicks elsewhere don't move the script on;
    // ReturnTargetComponent does that.
    if (IsCheckTarget) return;
    LowerTargets();
    // Comes after LowerTargets, so a click during loading still lowers the targets but sends no
    // event.
    if (m_LoadingBlockClick) return;
    LogNovice();
    SendEvent("NoviceSystemCheckNext", {}, false);
}

void NoviceTeachingUI::ReturnTargetComponent(const std::string& path) {
    ZY_HOTFIX("NoviceTeachingUI.ReturnTargetComponent", path);
    // Logged before the events go out, so the entry carries the text index from before the script
    // moves on.
    LogNovice();
    SendEvent("NoviceSystemCheckTarget", path, true);
    SendEvent("NoviceSystemCheckNext", path, true);
}

// Ignores the path. It lowers the earlier targets and lets plain clicks count again.
void NoviceTeachingUI::FindTarget(const std::string&) {
    ZY_HOTFIX("NoviceTeachingUI.FindTarget");
    LowerTargets();
    IsCheckTarget = false;
}

void NoviceTeachingUI::LogNovice() {
    ZY_HOTFIX("NoviceTeachingUI.LogNovice");
    if (!m_Data) return;
    // Repeats of the same index are logged once, except for 0, which is logged each time: 0, 0, 3,
    // 3, 5 sends 0, 0, 3, 5.
    if (m_LastLogTextIndex != 0 && m_LastLogTextIndex == m_textIndex) return;
    m_LastLogTextIndex = m_textIndex;
    SendData::LogNoviceTeach(m_Data->m_Id, m_Data->m_NoviceID, m_textIndex);
}

void NoviceTeachingUI::EndLock() {
    ZY_HOTFIX("NoviceTeachingUI.EndLock");
    // The catcher is switched on before the event, so the state that reacts to it already receives
    // clicks.
    SetRayCast(true);
    SendEvent("NoviceLockEnd", {}, false);
}

// Passes the result as the event's value, so the script can branch on it. Unlike PhoneEnd, it
// leaves the catcher as it is.
void NoviceTeachingUI::PhoneEndJudge(bool finished) {
    ZY_HOTFIX("NoviceTeachingUI.PhoneEndJudge", finished);
    if (StateMachine::StateMachineBehaviour* runner = state.get())
        runner->SendEvent("NovicePhoneEndJudge", StateMachine::AnyValue(finished));
}

void NoviceTeachingUI::PhoneEnd() {
    ZY_HOTFIX("NoviceTeachingUI.PhoneEnd");
    SetRayCast(true);
    SendEvent("NovicePhoneEnd", {}, false);
}

// --- NoviceCheck ---

void NoviceCheck::SetData(const SystemUnlockQueryRow* row) {
    ZY_HOTFIX("NoviceCheck.SetData", row);
    m_Novice = row;
    // The row can arrive before or after the object becomes active, and whichever comes second
    // starts the tutorial. m_IsExcute isn't reset here, so once a tutorial was taken up, a new row
    // is stored but not played.
    if (!m_IsExcute && gameObject()->activeInHierarchy() && enabled()) LoadNoviceTeaching();
}

void NoviceCheck::OnEnable() {
    // Also serves as the retry: a row that PlayNovice refused is offered again each time the
    // object is enabled.
    if (!m_IsExcute && gameObject()->activeInHierarchy()) LoadNoviceTeaching();
}

void NoviceCheck::LoadNoviceTeaching() {
    ZY_HOTFIX("NoviceCheck.LoadNoviceTeaching");
    NoviceTeachingUI* ui = NoviceTeachingUI::dialogSys.get();
    // Set only when PlayNovice accepts the row, so a missing UI or an unmet condition leaves the
    // next try open.
    if (ui && m_Novice && ui->PlayNovice(m_Novice)) m_IsExcute = true;
}
