#pragma once
// The notice queue. Stores, flow handlers and screens queue pop-up notices at any
// moment; the home screen and the story map show them one at a time in their
// notice passes (MenuNotify, MapNotify), and a producer may ask for its notice at
// once (Notify). Ten kinds, one handler each: the handler keeps what is pending,
// knows whether it may show now, shows it and tells whether it is still on screen.
//
//   MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_5518_GetItemNum));  // a toast
//   MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CharLv, 10, 13, true);
//   if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true)) return;           // a day change is shown
//
// Unforced notices wait while a tutorial plays (or no tutorial runner exists),
// while any handler shows, and in the passes while the global game state is not
// eGS_none. The notice kinds whose windows belong to later subsystems keep their
// notices queued until those subsystems fill their registration points
// (NoticeServices); until then the passes go on past them.
//
// Packets are read, not kept: a handler copies what it needs from the packet.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/tables/TableEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IGameState;
class RecordData;
class LineData;
class SShelvesInfoData;
class AchievementQueryRow;
class OutDoorQueryRow;

enum class EMessageType : int32_t {
    eMT_None = 0,
    eMT_Begin = 1,
    eMT_SystemMessage = 1,
    eMT_OpenStage = 2,
    eMT_CrossDay = 3,
    eMT_DailySign = 4,
    eMT_LevelUp = 5,
    eMT_PhoneMessage = 6,
    eMT_LineMessage = 7,
    eMT_Achievement = 8,
    eMT_OutDoor = 9,
    eMT_FirstPackage = 10,
    eMT_Max = 11,
};

enum class ESystemMessageType : int32_t { eSMT_None = 0, eSMT_SystemUnlock = 1 };
enum class ELevelUpMessageType : int32_t { eLUMT_None = 0, eLUMT_LevelUp = 1, eLUMT_UnlockHit = 2 };
enum class ELvUpWindowType : int32_t { eLWT_CharLv = 0, eLWT_CardStar = 1, eLWT_CardEvolve = 2 };

class IMessagePacket {
public:
    virtual ~IMessagePacket() = default;
};

class SystemMessagePacket : public IMessagePacket {
public:
    ESystemMessageType Type = ESystemMessageType::eSMT_None;
    std::string Content;
};
class OpenStageMessagePacket : public IMessagePacket {
public:
    EStageClassType StageClassType = EStageClassType::eSC_None;
    int32_t StageWayType = 0, StageWayEndType = 0, Chapter = 0, Stage = 0;
};
class DailySignMessagePacket : public IMessagePacket {
public:
    int32_t SignDay = 0;
};
class LevelUpMessagePacket : public IMessagePacket {
public:
    ELevelUpMessageType Type = ELevelUpMessageType::eLUMT_None;
    ELvUpWindowType WindowType = ELvUpWindowType::eLWT_CharLv;
    int32_t FromLevel = 0, ToLevel = 0;
    bool IsLevelUp = false;
    int32_t UnlockID = 0;
};
class PhoneMessagePacket : public IMessagePacket {
public:
    std::shared_ptr<::RecordData> RecordData;
};
class LineMessagePacket : public IMessagePacket {
public:
    std::shared_ptr<::LineData> LineData;
};
class AchievementMessagePacket : public IMessagePacket {
public:
    int32_t ID = 0;
};
class OutDoorMessagePacket : public IMessagePacket {
public:
    int32_t ID = 0;
};
class FirstPackageMessagePacket : public IMessagePacket {
public:
    std::shared_ptr<SShelvesInfoData> ShelvesInfoData;
};

class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    virtual void Add(const IMessagePacket* packet) = 0;
    virtual void Clear() = 0;
    virtual bool CanShow() = 0;
    virtual bool IsShowing() = 0;
    virtual void Show() = 0;
};

// Kind 1: the toasts, shown as lines of the hint window window_screenhint.
class SystemMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    // Moves the packets that may not show now to the delay queue and drops the others.
    void Clear() override;
    bool CanShow() override;
    bool IsShowing() override { return false; }
    void Show() override;
    // A packet may show now unless it is an unlock toast during a stage performance.
    bool CanShowSystemMessage(const SystemMessagePacket& packet) const;

    std::deque<SystemMessagePacket> m_SystemMessageQueue;
    // Unlock toasts put aside during a stage performance; nothing shows them later.
    std::deque<SystemMessagePacket> m_DelayQueue;
};

// Kind 2: the story map opens the stage that the open stage moved on to.
class OpenStageMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override { m_StageID = 0; }
    bool CanShow() override;
    bool IsShowing() override { return false; }
    // Leaves m_StageID set: every map pass repeats it until the map clears the kind.
    void Show() override;
    int32_t m_StageID = 0;
};

// Kind 3: the day-change box, whose admit returns to login.
class CrossDayMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket*) override { m_CrossDay = true; }
    void Clear() override { m_CrossDay = false; }
    bool CanShow() override { return m_CrossDay; }
    bool IsShowing() override { return false; }
    void Show() override;
    bool m_CrossDay = false;
};

// Kind 4: the calendar's sign-in page.
class DailySignMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override { m_SignDay = 0; }
    bool CanShow() override;
    bool IsShowing() override { return false; }
    void Show() override;
    int32_t m_SignDay = 0;
};

// Kind 5: the level-up window window_lvup.
class LevelUpMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override;
    bool CanShow() override;
    bool IsShowing() override;
    void Show() override;
    std::unique_ptr<LevelUpMessagePacket> m_LevelUpMessagePacket;
    std::vector<int32_t> m_UnlockHintMessageList;
};

// Kinds 6 to 10: windows of later subsystems that take their queue (or entry).
class PhoneMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override { m_PhoneMessageQueue.clear(); }
    bool CanShow() override;
    bool IsShowing() override;
    void Show() override;
    std::deque<std::shared_ptr<RecordData>> m_PhoneMessageQueue;
};
class LineMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override { m_LineMessageQueue.clear(); }
    bool CanShow() override;
    bool IsShowing() override;
    void Show() override;
    std::deque<std::shared_ptr<LineData>> m_LineMessageQueue;
};
class AchievementMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override { m_AchievementMessageQueue.clear(); }
    bool CanShow() override;
    bool IsShowing() override;
    void Show() override;
    std::deque<const AchievementQueryRow*> m_AchievementMessageQueue;
};
class OutDoorMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override { m_OutDoorQueue.clear(); }
    bool CanShow() override;
    bool IsShowing() override;
    void Show() override;
    std::deque<const OutDoorQueryRow*> m_OutDoorQueue;
};
class FirstPackageMessageHandler : public IMessageHandler {
public:
    void Add(const IMessagePacket* packet) override;
    void Clear() override { m_FirstPackageInfo.reset(); }
    bool CanShow() override;
    bool IsShowing() override;
    void Show() override;
    std::shared_ptr<SShelvesInfoData> m_FirstPackageInfo;
};

class MessageCenter : public engine::Behaviour {
public:
    // The handlers by kind; slot 0 stays empty.
    class MessageHandlerArray {
    public:
        IMessageHandler* operator[](EMessageType kind) const;
        void Set(EMessageType kind, std::unique_ptr<IMessageHandler> handler);
        void Resize(size_t size) { m_Handlers.resize(size); }
        size_t Size() const { return m_Handlers.size(); }

    private:
        std::vector<std::unique_ptr<IMessageHandler>> m_Handlers;
    };

    MessageCenter();
    ~MessageCenter() override;

    static MessageCenter* Instance() { return m_Instance.get(); }

    static void AddMessage(EMessageType kind, const IMessagePacket* packet);
    static void AddMessage(EMessageType kind, const IMessagePacket& packet) { AddMessage(kind, &packet); }
    // True: a notice is on screen now, or notices may not show now (the caller ends its pass).
    static bool Notify(EMessageType kind, bool force);
    static bool CanNotify();
    static void ClearMessage(EMessageType kind);
    // The standard toast: queued as kind 1 and notified at once, forced.
    static void ShowSystemMessage(ESystemMessageType type, std::string text);
    // Queues a level-up of kind 5; does not notify.
    static void AddLevelUpMessage(ELvUpWindowType windowType, int32_t fromLevel, int32_t toLevel, bool isLevelUp);
    // The home screen's notice pass and the story map's.
    static void MenuNotify();
    static void MapNotify();

    // The handler of a kind as its class (windows take their queues from it), or nothing.
    template <class H>
    static H* Handler(EMessageType kind) {
        return m_Instance ? dynamic_cast<H*>(m_Instance->m_MessageHandlers[kind]) : nullptr;
    }

    MessageHandlerArray m_MessageHandlers;
    IGameState* GameState = nullptr;

private:
    bool GameStateIsNone();
    static inline engine::Ref<MessageCenter> m_Instance;
};

namespace ZyUI {
using ::MessageCenter;
}  // namespace ZyUI
