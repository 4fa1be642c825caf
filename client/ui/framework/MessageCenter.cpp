/*
 * Holds pending notices by kind and decides when their windows may open. Callers pass a packet to
 * AddMessage, which hands it to the handler of that kind; nothing opens until Notify asks that
 * handler CanShow and then calls Show. MenuNotify and MapNotify run through the kinds in priority
 * order and stop when one of the kinds that can end the pass reports true. The static entry points
 * reach the handlers through m_Instance, which the constructor sets, and do nothing while there is
 * no instance. Several windows receive the address of their handler's queue, so handlers and
 * windows share that state.
 */
#include "client/ui/framework/MessageCenter.h"

#include "client/boot/GlobalGameState.h"
#include "client/common/Util.h"
#include "client/net/ReconnectWorld.h"
#include "client/store/player/CharDB.h"
#include "client/store/core/DB.h"
#include "client/tables/AchievementQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/WindowLvUp.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using engine::Debug;
using engine::Format;
using EUI = UIName::EUI;

namespace {

// Gives null both for a null packet and for a packet of another type, so a handler that tests the
// result drops a packet sent under the wrong kind.
template <class P>
const P* As(const IMessagePacket* packet) {
    return dynamic_cast<const P*>(packet);
}

// The lock of a feature group: the unlock rows of that lock type, and whether the
// player's lock data reports one of them (the first, or any but `except`) locked.
// Without the player store there is no lock data: open.
bool GroupLocked(ESystemLockType type, bool firstOnly, int32_t except) {
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const CharDB* player = DB::IsValid() ? DB::Char() : nullptr;
    if (!table || !player) return false;
    for (const SystemUnlockQueryRow& row : table->GetData()) {
        // The excepted row is skipped before the first-row rule applies, so it can never be the
        // row that decides.
        if (row.m_Type != type || row.m_Id == except) continue;
        const bool locked = player->m_SystemLockData.IsLock(row.m_Id);
        // With firstOnly the first matching row settles the answer either way; otherwise the scan
        // goes on until a locked row turns up. For two matching rows, open then locked, firstOnly
        // gives false and the full scan gives true.
        if (firstOnly || locked) return locked;
    }
    return false;
}

}  // namespace

// --- kind 1 ----------------------------------------------------------------------------

void SystemMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("SystemMessageHandler.Add", packet);
    // The packet is copied into the queue, so the caller's object may go away as soon as Add
    // returns.
    if (const auto* p = As<SystemMessagePacket>(packet)) m_SystemMessageQueue.push_back(*p);
}

bool SystemMessageHandler::CanShowSystemMessage(const SystemMessagePacket& packet) const {
    ZY_HOTFIX_R("SystemMessageHandler.CanShowSystemMessage", packet.Content);
    // Unlock notices are the one type that waits, and they wait while the stage performance UI is
    // up. Without a UIManager nothing is held back.
    if (packet.Type != ESystemMessageType::eSMT_SystemUnlock) return true;
    return !(UIManager::main && UIManager::main->IsInStagePerformanceUI());
}

bool SystemMessageHandler::CanShow() {
    ZY_HOTFIX_R("SystemMessageHandler.CanShow");
    // One packet that may be shown is enough. Packets that must wait can still be in the queue
    // when the window receives it.
    for (const SystemMessagePacket& p : m_SystemMessageQueue)
        if (CanShowSystemMessage(p)) return true;
    return false;
}

void SystemMessageHandler::Clear() {
    ZY_HOTFIX("SystemMessageHandler.Clear");
    // Clearing does not lose packets that may not be shown yet: they move to the delay queue, and
    // the rest are discarded. The moved-from entries stay in the main queue until the clear below,
    // so the two steps belong together. CanShow reads the main queue alone, so a delayed packet
    // does not make it true.
    for (SystemMessagePacket& p : m_SystemMessageQueue)
        if (!CanShowSystemMessage(p)) m_DelayQueue.push_back(std::move(p));
    m_SystemMessageQueue.clear();
}

void SystemMessageHandler::Show() {
    ZY_HOTFIX("SystemMessageHandler.Show");
    // An open toast window keeps taking packets from the shared queue.
    if (UIManager::IsExistWindowUI(EUI::window_screenhint)) return;
    // The window gets pointers to this handler and its two queues, not copies, so the handler must
    // live as long as the window uses them. They are set before Init so that Init can rely on
    // them.
    UIManager::LoadWindowUI<WindowScreenHint>(EUI::window_screenhint, [this](WindowScreenHint* w) {
        w->SystemMessageHandler = this;
        w->SystemMessageQueue = &m_SystemMessageQueue;
        w->DelayQueue = &m_DelayQueue;
        w->Init();
    });
}

// --- kind 2 ----------------------------------------------------------------------------

void OpenStageMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("OpenStageMessageHandler.Add", packet);
    const auto* p = As<OpenStageMessagePacket>(packet);
    if (!p) return;
    const int32_t id = NoticeServices::StageDB_GetTargetStage.Call(0, static_cast<int32_t>(p->StageClassType),
                                                                   p->StageWayType, p->StageWayEndType, p->Chapter,
                                                                   p->Stage);
    // There is one slot, not a queue: a later stage replaces an earlier one. An id of 0 means no
    // target stage and leaves the slot alone, so 5 followed by 0 keeps 5.
    if (id != 0) m_StageID = id;
}

bool OpenStageMessageHandler::CanShow() {
    ZY_HOTFIX_R("OpenStageMessageHandler.CanShow");
    // The stage waits until the map is the top UI, because Show passes that map UI to the opener.
    return m_StageID != 0 && UIManager::IsTopUI(EUI::ui_map) && NoticeServices::MapUI_OpenStage.Filled();
}

void OpenStageMessageHandler::Show() {
    ZY_HOTFIX("OpenStageMessageHandler.Show");
    NoticeServices::MapUI_OpenStage.Call(UIManager::GetUI(UIName::GetUIName(EUI::ui_map)), m_StageID);
}

// --- kind 3 ----------------------------------------------------------------------------

void CrossDayMessageHandler::Show() {
    ZY_HOTFIX("CrossDayMessageHandler.Show");
    CheckMessageArg arg;
    arg.BtnType = 0;
    arg.Title = ETextIndex{};
    arg.Content = UIText(ETextIndex::eTI_770_CrossDay);
    // Confirming leads back to login through ReconnectWorld. If there is none, the error is logged
    // and the player stays where they are.
    arg.OnYesDelegate = MessageBoxAction([](const std::any&) {
        if (ReconnectWorld* reconnect = ReconnectWorld::Instance()) reconnect->ReturnLogin();
        else Debug::LogError("CrossDay: there is no ReconnectWorld to return to login");
    });
    // A click outside the box counts as a yes, so it runs the same return to login.
    arg.ClickOutsideTriggerYes = true;
    Util::CheckMessageBox(arg);
    // The flag drops as soon as the box has been requested, without waiting for the player's
    // answer.
    m_CrossDay = false;
}

// --- kind 4 ----------------------------------------------------------------------------

void DailySignMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("DailySignMessageHandler.Add", packet);
    const auto* p = As<DailySignMessagePacket>(packet);
    if (!p) return;
    // Row 90002 does not gate the sign-in.
    if (GroupLocked(ESystemLockType::eSUT_Calendar, false, 90002)) return;
    m_SignDay = p->SignDay;
}

bool DailySignMessageHandler::CanShow() {
    ZY_HOTFIX_R("DailySignMessageHandler.CanShow");
    // Day 0 stands for no sign-in pending.
    return m_SignDay != 0 && NoticeServices::CalendarUI_OpenSignIn.Filled();
}

void DailySignMessageHandler::Show() {
    ZY_HOTFIX("DailySignMessageHandler.Show");
    // CanShow does not look at whether the calendar is already open, so in that case Notify still
    // reports true and a menu pass ends here without a second open.
    if (UIManager::IsExistUI(EUI::ui_calendar)) return;
    // The day is cleared by the callback, not here, so the sign-in stays pending until the
    // calendar side runs it. The callback captures this handler, which must still exist then.
    NoticeServices::CalendarUI_OpenSignIn.Call([this] { m_SignDay = 0; });
}

// --- kind 5 ----------------------------------------------------------------------------

void LevelUpMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("LevelUpMessageHandler.Add", packet);
    const auto* p = As<LevelUpMessagePacket>(packet);
    if (!p) return;
    if (p->Type == ELevelUpMessageType::eLUMT_UnlockHit) {
        // Unlock hints pile up in order of arrival, and duplicates are kept.
        m_UnlockHintMessageList.push_back(p->UnlockID);
    } else if (p->Type == ELevelUpMessageType::eLUMT_LevelUp) {
        // Level-ups that arrive before the window opens merge into one. The first packet keeps its
        // start level and window type, and later ones can only raise the end level: 3 to 4
        // followed by 4 to 5 becomes 3 to 5, while a lower end level changes nothing.
        if (!m_LevelUpMessagePacket) m_LevelUpMessagePacket = std::make_unique<LevelUpMessagePacket>(*p);
        else if (p->ToLevel > m_LevelUpMessagePacket->ToLevel) m_LevelUpMessagePacket->ToLevel = p->ToLevel;
    }
}

void LevelUpMessageHandler::Clear() {
    ZY_HOTFIX("LevelUpMessageHandler.Clear");
    m_LevelUpMessagePacket.reset();
    m_UnlockHintMessageList.clear();
}

bool LevelUpMessageHandler::CanShow() {
    ZY_HOTFIX_R("LevelUpMessageHandler.CanShow");
    // Either a level-up or a lone unlock hint is enough to open the window.
    return m_LevelUpMessagePacket || !m_UnlockHintMessageList.empty();
}

bool LevelUpMessageHandler::IsShowing() {
    ZY_HOTFIX_R("LevelUpMessageHandler.IsShowing");
    return UIManager::IsExistWindowUI(EUI::window_lvup);
}

void LevelUpMessageHandler::Show() {
    ZY_HOTFIX("LevelUpMessageHandler.Show");
    // Hints without a level-up still need a packet to carry the window type, so a default one is
    // made with the character level type.
    if (!m_LevelUpMessagePacket && !m_UnlockHintMessageList.empty()) {
        m_LevelUpMessagePacket = std::make_unique<LevelUpMessagePacket>();
        m_LevelUpMessagePacket->WindowType = ELvUpWindowType::eLWT_CharLv;
    }
    if (IsShowing()) return;
    UIManager::LoadWindowUI<WindowLvUp>(EUI::window_lvup, [this](WindowLvUp* w) {
        if (m_LevelUpMessagePacket) w->m_LevelUpMessage = *m_LevelUpMessagePacket;
        // Hints are appended, so those the window already holds stay in front.
        w->m_UnlockHintList.insert(w->m_UnlockHintList.end(), m_UnlockHintMessageList.begin(),
                                   m_UnlockHintMessageList.end());
        w->Init();
        // Pending data is released inside the load callback, after it has been copied to the
        // window. Whatever Add merged in before the callback ran is therefore shown too, and
        // clearing it earlier would hand over an empty message.
        m_LevelUpMessagePacket.reset();
        m_UnlockHintMessageList.clear();
    });
}

// --- kinds 6 to 10 ----------------------------------------------------------------------

void PhoneMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("PhoneMessageHandler.Add", packet);
    // A packet without record data is dropped here, so the queue the window reads holds no empty
    // entries.
    if (const auto* p = As<PhoneMessagePacket>(packet); p && p->RecordData) m_PhoneMessageQueue.push_back(p->RecordData);
}
bool PhoneMessageHandler::CanShow() {
    ZY_HOTFIX_R("PhoneMessageHandler.CanShow");
    return !m_PhoneMessageQueue.empty() && NoticeServices::WindowPhone_Open.Filled();
}
bool PhoneMessageHandler::IsShowing() {
    ZY_HOTFIX_R("PhoneMessageHandler.IsShowing");
    return UIManager::IsExistWindowUI(EUI::window_phone);
}
void PhoneMessageHandler::Show() {
    ZY_HOTFIX("PhoneMessageHandler.Show");
    if (IsShowing()) return;
    // The window is given the address of the queue and nothing is removed here, so the entries
    // stay pending until someone takes them out through that pointer or clears the handler.
    NoticeServices::WindowPhone_Open.Call(&m_PhoneMessageQueue);
}

void LineMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("LineMessageHandler.Add", packet);
    // As with phone messages, a packet without its data never enters the queue.
    if (const auto* p = As<LineMessagePacket>(packet); p && p->LineData) m_LineMessageQueue.push_back(p->LineData);
}
bool LineMessageHandler::CanShow() {
    ZY_HOTFIX_R("LineMessageHandler.CanShow");
    return !m_LineMessageQueue.empty() && NoticeServices::WindowLine_Open.Filled();
}
bool LineMessageHandler::IsShowing() {
    ZY_HOTFIX_R("LineMessageHandler.IsShowing");
    return UIManager::IsExistWindowUI(EUI::window_line);
}
void LineMessageHandler::Show() {
    ZY_HOTFIX("LineMessageHandler.Show");
    if (IsShowing()) return;
    // Passes the live queue, so lines added after the window opens land in the same container it
    // was given.
    NoticeServices::WindowLine_Open.Call(&m_LineMessageQueue);
}

void AchievementMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("AchievementMessageHandler.Add", packet);
    const auto* p = As<AchievementMessagePacket>(packet);
    const AchievementQueryTable* table = QueryDB::Achievement();
    if (!p || !table) return;
    const AchievementQueryRow* row = table->GetDataByID(p->ID);
    // The first unlock row of the achievement type alone decides, unlike the sign-in, where any
    // locked row blocks. An unknown id or a locked feature drops the message for good.
    if (!row || GroupLocked(ESystemLockType::eSUT_Achivement, true, 0)) return;
    // The queue stores the pointer to the table row, not a copy, so the row must stay valid for as
    // long as it is queued.
    m_AchievementMessageQueue.push_back(row);
}
bool AchievementMessageHandler::CanShow() {
    ZY_HOTFIX_R("AchievementMessageHandler.CanShow");
    return !m_AchievementMessageQueue.empty() && NoticeServices::WindowAchievement_Open.Filled();
}
bool AchievementMessageHandler::IsShowing() {
    ZY_HOTFIX_R("AchievementMessageHandler.IsShowing");
    return UIManager::IsExistWindowUI(EUI::window_achievement);
}
void AchievementMessageHandler::Show() {
    ZY_HOTFIX("AchievementMessageHandler.Show");
    if (IsShowing()) return;
    NoticeServices::WindowAchievement_Open.Call(&m_AchievementMessageQueue);
}

void OutDoorMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("OutDoorMessageHandler.Add", packet);
    const auto* p = As<OutDoorMessagePacket>(packet);
    const OutDoorQueryTable* table = QueryDB::OutDoor();
    if (!p || !table) return;
    // An unknown id is dropped without a log entry. No feature lock is checked for this kind, and
    // here too the queue holds pointers to table rows.
    if (const OutDoorQueryRow* row = table->GetDataByID(p->ID)) m_OutDoorQueue.push_back(row);
}
bool OutDoorMessageHandler::CanShow() {
    ZY_HOTFIX_R("OutDoorMessageHandler.CanShow");
    // Messages stay queued while the stage performance UI is up and become showable once it has
    // closed.
    return !m_OutDoorQueue.empty() && !(UIManager::main && UIManager::main->IsInStagePerformanceUI()) &&
           NoticeServices::WindowOutDoor_Open.Filled();
}
bool OutDoorMessageHandler::IsShowing() {
    ZY_HOTFIX_R("OutDoorMessageHandler.IsShowing");
    return UIManager::IsExistWindowUI(EUI::window_out_door);
}
void OutDoorMessageHandler::Show() {
    ZY_HOTFIX("OutDoorMessageHandler.Show");
    if (IsShowing()) return;
    NoticeServices::WindowOutDoor_Open.Call(&m_OutDoorQueue);
}

void FirstPackageMessageHandler::Add(const IMessagePacket* packet) {
    ZY_HOTFIX("FirstPackageMessageHandler.Add", packet);
    // One slot again: a newer offer replaces the pending one, and a packet with empty info cancels
    // it.
    if (const auto* p = As<FirstPackageMessagePacket>(packet)) m_FirstPackageInfo = p->ShelvesInfoData;
}
bool FirstPackageMessageHandler::CanShow() {
    ZY_HOTFIX_R("FirstPackageMessageHandler.CanShow");
    return m_FirstPackageInfo && NoticeServices::WindowItemmallPackage_Open.Filled();
}
bool FirstPackageMessageHandler::IsShowing() {
    ZY_HOTFIX_R("FirstPackageMessageHandler.IsShowing");
    return UIManager::IsExistWindowUI(EUI::window_itemmallpackage);
}
void FirstPackageMessageHandler::Show() {
    ZY_HOTFIX("FirstPackageMessageHandler.Show");
    if (IsShowing()) return;
    // The offer stays pending until the callback resets it. Until then CanShow can remain true,
    // and the check above keeps a second window from opening.
    NoticeServices::WindowItemmallPackage_Open.Call(m_FirstPackageInfo, [this] { m_FirstPackageInfo.reset(); });
}

// --- the queue ----------------------------------------------------------------------------

IMessageHandler* MessageCenter::MessageHandlerArray::operator[](EMessageType kind) const {
    const auto i = static_cast<size_t>(kind);
    // An index past the end and a slot never filled both give null, so callers need a single null
    // test. A negative kind would turn into a huge index and fail the same bound.
    return i < m_Handlers.size() ? m_Handlers[i].get() : nullptr;
}

void MessageCenter::MessageHandlerArray::Set(EMessageType kind, std::unique_ptr<IMessageHandler> handler) {
    const auto i = static_cast<size_t>(kind);
    // The kind's value is the index, so the array grows to hold it and the gaps stay null: setting
    // kind 10 in an empty array makes 11 slots.
    if (i >= m_Handlers.size()) m_Handlers.resize(i + 1);
    m_Handlers[i] = std::move(handler);
}

MessageCenter::MessageCenter() {
    // From here on the static functions work on this object.
    m_Instance = this;
    // Reserves a slot for each kind below eMT_Max. A kind that gets no handler below stays null,
    // and the static functions log an error when it is used.
    m_MessageHandlers.Resize(static_cast<size_t>(EMessageType::eMT_Max));
    m_MessageHandlers.Set(EMessageType::eMT_SystemMessage, std::make_unique<SystemMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_OpenStage, std::make_unique<OpenStageMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_CrossDay, std::make_unique<CrossDayMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_DailySign, std::make_unique<DailySignMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_LevelUp, std::make_unique<LevelUpMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_PhoneMessage, std::make_unique<PhoneMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_LineMessage, std::make_unique<LineMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_Achievement, std::make_unique<AchievementMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_OutDoor, std::make_unique<OutDoorMessageHandler>());
    m_MessageHandlers.Set(EMessageType::eMT_FirstPackage, std::make_unique<FirstPackageMessageHandler>());
    GameState = GlobalGameState::Instance();
}

MessageCenter::~MessageCenter() = default;

bool MessageCenter::GameStateIsNone() {
    // Taken when the queue was made; a state made later (tests, a late boot) is taken at its first use.
    if (!GameState) GameState = GlobalGameState::Instance();
    // A missing game state counts as none, so it does not hold back the notices.
    return !GameState || GameState->GetState() == EGameState::eGS_none;
}

void MessageCenter::AddMessage(EMessageType kind, const IMessagePacket* packet) {
    ZY_HOTFIX_S("MessageCenter.AddMessage", kind, packet);
    MessageCenter* mc = m_Instance.get();
    if (!mc) return;
    IMessageHandler* h = mc->m_MessageHandlers[kind];
    if (!h) {
        Debug::LogError(Format("AddMessage handler({0}) does not exist.", static_cast<int32_t>(kind)));
        return;
    }
    // The packet is borrowed for this call, and callers such as ShowSystemMessage pass a local
    // one, so a handler must take what it needs before Add returns.
    h->Add(packet);
}

bool MessageCenter::Notify(EMessageType kind, bool force) {
    ZY_HOTFIX_SR("MessageCenter.Notify", kind, force);
    MessageCenter* mc = m_Instance.get();
    if (!mc) return false;
    // True tells the caller to stop, not that a window opened: a blocked unforced call returns it
    // so that the loops in MenuNotify and MapNotify end. With force the gate is skipped, but the
    // handler's own CanShow still applies.
    if (!force && !CanNotify()) return true;
    IMessageHandler* h = mc->m_MessageHandlers[kind];
    if (!h) {
        Debug::LogError(Format("Notify handler({0}) does not exist.", static_cast<int32_t>(kind)));
        return false;
    }
    // Show may return early because its window is already open; the kind still counts as handled.
    if (h->CanShow()) {
        h->Show();
        return true;
    }
    // With nothing new to show, a window of this kind that is still open also reports true, which
    // keeps lower kinds from opening over it.
    return h->IsShowing();
}

bool MessageCenter::CanNotify() {
    ZY_HOTFIX_SR("MessageCenter.CanNotify");
    MessageCenter* mc = m_Instance.get();
    if (!mc) return false;
    // Notices wait until the novice teaching UI exists and is not playing, so they cannot cut into
    // a tutorial.
    if (!NoviceTeachingUIService::Exists.Call(false) || NoviceTeachingUIService::IsPlaying.Call(false)) return false;
    // One open notice window blocks the unforced kinds. The scan starts at 1, leaving out slot 0,
    // and passes over slots without a handler.
    for (int32_t k = 1; k < static_cast<int32_t>(EMessageType::eMT_Max); ++k)
        if (IMessageHandler* h = mc->m_MessageHandlers[static_cast<EMessageType>(k)]; h && h->IsShowing()) return false;
    return true;
}

void MessageCenter::ClearMessage(EMessageType kind) {
    ZY_HOTFIX_S("MessageCenter.ClearMessage", kind);
    MessageCenter* mc = m_Instance.get();
    if (!mc) return;
    IMessageHandler* h = mc->m_MessageHandlers[kind];
    if (!h) {
        Debug::LogError(Format("ClearMessage handler({0}) does not exist.", static_cast<int32_t>(kind)));
        return;
    }
    // What clearing means is up to the handler: the level-up handler drops everything, while the
    // system handler saves the packets that may not be shown yet.
    h->Clear();
}

void MessageCenter::ShowSystemMessage(ESystemMessageType type, std::string text) {
    ZY_HOTFIX_S("MessageCenter.ShowSystemMessage", type, text);
    SystemMessagePacket packet;
    packet.Type = type;
    packet.Content = std::move(text);
    AddMessage(EMessageType::eMT_SystemMessage, &packet);
    // Forced, so a toast appears even while another notice is open or a tutorial plays. An unlock
    // notice can still be held back by CanShowSystemMessage.
    Notify(EMessageType::eMT_SystemMessage, true);
}

void MessageCenter::AddLevelUpMessage(ELvUpWindowType windowType, int32_t fromLevel, int32_t toLevel, bool isLevelUp) {
    ZY_HOTFIX_S("MessageCenter.AddLevelUpMessage", windowType, fromLevel, toLevel, isLevelUp);
    LevelUpMessagePacket packet;
    packet.Type = ELevelUpMessageType::eLUMT_LevelUp;
    packet.WindowType = windowType;
    packet.FromLevel = fromLevel;
    packet.ToLevel = toLevel;
    packet.IsLevelUp = isLevelUp;
    // Only queues the level-up; the window waits for a later Notify, which gives several level-ups
    // time to merge.
    AddMessage(EMessageType::eMT_LevelUp, &packet);
}

void MessageCenter::MenuNotify() {
    ZY_HOTFIX_S("MessageCenter.MenuNotify");
    MessageCenter* mc = m_Instance.get();
    if (!mc) return;
    // The result is ignored on purpose of order: a toast never ends the pass, whereas the day
    // change right after it does.
    Notify(EMessageType::eMT_SystemMessage, true);
    if (Notify(EMessageType::eMT_CrossDay, true)) return;
    if (!CanNotify() || !mc->GameStateIsNone()) return;
    // The list order is the priority, and the first kind that reports true ends the pass. With a
    // level-up and a phone message both pending, the level-up opens and the phone message waits
    // for a later pass.
    for (EMessageType kind : {EMessageType::eMT_DailySign, EMessageType::eMT_LevelUp, EMessageType::eMT_PhoneMessage,
                              EMessageType::eMT_LineMessage, EMessageType::eMT_Achievement, EMessageType::eMT_OutDoor,
                              EMessageType::eMT_FirstPackage})
        if (Notify(kind, false)) return;
}

void MessageCenter::MapNotify() {
    ZY_HOTFIX_S("MessageCenter.MapNotify");
    MessageCenter* mc = m_Instance.get();
    if (!mc) return;
    Notify(EMessageType::eMT_SystemMessage, true);
    // The stage opening is forced and its result ignored, so it neither waits for CanNotify nor
    // stops the day change check.
    Notify(EMessageType::eMT_OpenStage, true);
    if (Notify(EMessageType::eMT_CrossDay, true)) return;
    if (!CanNotify() || !mc->GameStateIsNone()) return;
    // Same priority order as in the menu, but without the daily sign-in, which stays pending while
    // the player is on the map.
    for (EMessageType kind : {EMessageType::eMT_LevelUp, EMessageType::eMT_PhoneMessage, EMessageType::eMT_LineMessage,
                              EMessageType::eMT_Achievement, EMessageType::eMT_OutDoor, EMessageType::eMT_FirstPackage})
        if (Notify(kind, false)) return;
}
