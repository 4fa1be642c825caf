#pragma once
// Press gestures the toolkit's buttons do not give, as components on elements.
//
//   LongPress          click; repeated calls while held past m_LeadTime (every m_Period); a call when such a press ends
//   ButtonLongPress    onLongPress once a press lasts holdTime; onLeavePress at the release
//   SlidePress         a horizontal swipe across the element (left or right) or a click
//   ICDPointerHandler  click and press callbacks, each with a cool-down in real time
//
//   auto* lp = card->AddComponent<LongPress>();
//   m_Hold = lp->AddLongPress([this](const engine::PointerEventData&) { AddOneMore(); });
//   m_Tap = lp->AddClick([this](const engine::PointerEventData&) { AddOne(); });
//   // m_Hold, m_Tap: engine::Connection members; they unsubscribe when the screen goes.
//
//   cell->AddComponent<ICDPointerHandler>()->SetPointerCall(
//       [this](const engine::PointerEventData&) { OpenDetail(); }, {});
//
// Subscriptions return a connection that unsubscribes when it dies (or through
// the Remove... call); callbacks without subscribers are skipped.
#include <functional>

#include "engine/core/Event.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

class LongPress : public engine::UIBehaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
public:
    using PointerEventHandler = std::function<void(const engine::PointerEventData&)>;

    [[nodiscard]] engine::Connection AddLongPress(PointerEventHandler h) { return OnLongPress.Add(std::move(h)); }
    void RemoveLongPress(engine::Connection& c) { c.Disconnect(); }
    [[nodiscard]] engine::Connection AddLongPressEnd(PointerEventHandler h) { return OnLongPressEnd.Add(std::move(h)); }
    void RemoveLongPressEnd(engine::Connection& c) { c.Disconnect(); }
    [[nodiscard]] engine::Connection AddClick(PointerEventHandler h) { return OnClick.Add(std::move(h)); }
    void RemoveClick(engine::Connection& c) { c.Disconnect(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    bool m_IsPressed = false;
    bool m_IsLongPress = false;
    float m_LeadTime = 0;  // template
    float m_Period = 0;    // template
    float m_HoldingTime = 0;
    float m_DeltaTime = 0;
    engine::PointerEventData m_BaseEventData;  // a copy of the press, given to the repeated calls
    engine::Event<const engine::PointerEventData&> OnLongPress, OnLongPressEnd, OnClick;

protected:
    void Start() override;
    void Update() override;
};

class ButtonLongPress : public engine::UIBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    // The delayed step "OnLongPress": raises onLongPress.
    void OnLongPress();

    float holdTime = 1;
    engine::PersistentEvent<> onLongPress, onLeavePress;
};

class SlidePress : public engine::UIBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    using PointerEventHandler = std::function<void(const engine::PointerEventData&)>;

    [[nodiscard]] engine::Connection AddSlideLeft(PointerEventHandler h) { return OnSlideLeft.Add(std::move(h)); }
    void RemoveSlideLeft(engine::Connection& c) { c.Disconnect(); }
    [[nodiscard]] engine::Connection AddSlideRight(PointerEventHandler h) { return OnSlideRight.Add(std::move(h)); }
    void RemoveSlideRight(engine::Connection& c) { c.Disconnect(); }
    [[nodiscard]] engine::Connection AddClick(PointerEventHandler h) { return OnClick.Add(std::move(h)); }
    void RemoveClick(engine::Connection& c) { c.Disconnect(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    bool m_IsSlidePress = false;
    float m_BaseX = 0;
    // Least horizontal distance of a swipe; 10 % of the screen width when not above 0.
    float m_Threshold = 0;
    engine::Event<const engine::PointerEventData&> OnSlideLeft, OnSlideRight, OnClick;

protected:
    void Start() override;
};

class ICDPointerHandler : public engine::UIBehaviour,
                          public engine::IPointerClickHandler,
                          public engine::IPointerDownHandler {
public:
    using OnPointerClickDelegate = std::function<void(const engine::PointerEventData&)>;
    using OnPointerDownDelegate = std::function<void(const engine::PointerEventData&)>;

    void SetPointerCall(OnPointerClickDelegate click, OnPointerDownDelegate down);
    void SetCDTime(float seconds) { m_CDTime = seconds; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

    OnPointerClickDelegate m_OnPointerClick;
    OnPointerDownDelegate m_OnPointerDown;
    float m_CDTime = 1;
    float m_timeClick = 0, m_timeDown = 0;  // real time of the last accepted click and press
};
