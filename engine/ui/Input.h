#pragma once
// Device input as game code polls it, and the queue through which the desktop
// host and tests feed it. What is queued applies in the input phase of the next
// frame, in order: each pointer event is dispatched to the UI as it applies,
// so a press and a release queued together make a click in that frame.
//
//   Input::QueuePress({540, 960});      // next frame: pointer down there
//   rt.Tick(dt);
//   Input::QueueMove({540, 700});       // a drag once it passes the threshold
//   Input::QueueRelease({540, 700});
//   Input::QueueKey(KeyCode::Escape);   // GetKeyDown(Escape) in the next frame
//
// The desktop window feeds it too: mouse as pointer 0, each finger as its own
// pointer id, keys as key codes; virtual axes and buttons read the keys.
//
// Positions are screen pixels, origin bottom-left (the overlay canvases' space).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class GameObject;

enum class KeyCode : int {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
    Mouse0 = 323, Mouse1 = 324, Mouse2 = 325
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;  // unscaled seconds between the touch's last two changes
    int tapCount = 0;     // quick taps in a row at about one place, this one included
    TouchPhase phase = TouchPhase::Stationary;
};

class Input {
public:
    // --- polling (this frame) ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Button 0 is the primary pointer (pointer id 0).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    // Text typed this frame.
    static const std::string& inputString();
    // Pointers pressed now (and released this frame).
    static int touchCount();
    static Touch GetTouch(int index);
    // Off: while one pointer is pressed, presses of others are not seen.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    // --- virtual axes and buttons, keys by name (engine/input/InputManager.h) ---
    // An axis moves towards the direction of its held buttons and back to 0,
    // each frame (smoothed); raw: -1, 0 or 1. A name no axis has logs an error.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    // The named axes' positive buttons: held, went down or up this frame.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    // Keys by their names ("a", "1", "left", "space", "return", "escape",
    // "left ctrl", "f1", "mouse 0"); an unknown name logs an error.
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    // Every axis back to 0 and every button up, for the rest of this frame.
    static void ResetInputAxes();
    // The device's acceleration in g: zero unless the host or a test sets it.
    static Vector3 acceleration();
    static void SetAcceleration(Vector3 a);
    // The application goes to the background (true) or comes back (false) in
    // the next frame, after input dispatch: focus then pause to the
    // behaviours going back, pause then focus coming back.
    static void QueueApplicationPause(bool paused);

    // --- the queue ---
    static void QueuePress(Vector2 position, int pointerId = 0);
    static void QueueMove(Vector2 position, int pointerId = 0);
    static void QueueRelease(Vector2 position, int pointerId = 0);
    // Press and release at one point in the same frame.
    static void QueueClick(Vector2 position, int pointerId = 0);
    // A drag over `frames` frames: the press in the next frame, one move per
    // frame along the line, the release at `to` in the last.
    static void QueueDrag(Vector2 from, Vector2 to, int frames = 4, int pointerId = 0);
    static void QueueScroll(Vector2 position, Vector2 delta);
    // Down in the next frame, up in the one after.
    static void QueueKey(KeyCode key);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string_view utf8);
    // Drops everything queued and releases held pointers and keys without events.
    static void ClearQueue();

    // The screen point at the centre of a UI object's rect (overlay canvases).
    static Vector2 ScreenPointOf(const RectTransform* rect);
    static Vector2 ScreenPointOf(const GameObject* go);
};

}  // namespace engine
