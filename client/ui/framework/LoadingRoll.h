#pragma once
// The two waiting spinners: LoadingRoll while the screen manager loads a screen
// or a window, ConnectingRoll while the reconnect component waits for the server
// handshake. Static classes; each owns at most one spinner object, made on demand
// from its built-in template, kept across scene loads and destroyed when the
// spinner closes. One show flag each, not a count: a single close hides it
// whatever number of shows came before.
#include <string>

class WindowRoll;
namespace engine {
class GameObject;
}  // namespace engine

class LoadingRoll {
public:
    static bool IsShow();
    // The spinner object, made when there is none (the arguments are not used).
    static engine::GameObject* _LoadPage(const std::string& downloadText = {}, float sliderValue = 0);
    // True makes (or keeps) the spinner; false closes it.
    static void ShowWaitLoading(bool bShow);
    // Makes (or keeps) the spinner and closes it after that many seconds.
    static void ShowWaitLoading(float closeAfterSeconds);
    // Nothing while the spinner is already wanted; else as the one-number form
    // (`showAfterSeconds` is not used: the spinner shows at once).
    static void ShowWaitLoading(float showAfterSeconds, float closeAfterSeconds);
    static void CloseWaitLoading();
    // True closes as CloseWaitLoading does; false makes the spinner again when it is wanted.
    static void TempClose(bool needTempClose);
    static WindowRoll* Window();
};

class ConnectingRoll {
public:
    static bool IsShow();
    static engine::GameObject* _LoadPage(const std::string& downloadText = {}, float sliderValue = 0);
    static void ShowWaitLoading(bool bShow);
    static void ShowWaitLoading(float closeAfterSeconds);
    static void ShowWaitLoading(float showAfterSeconds, float closeAfterSeconds);
    static void CloseWaitLoading();
    static WindowRoll* Window();
};

namespace ZyUI {
using ::ConnectingRoll;
using ::LoadingRoll;
}  // namespace ZyUI
