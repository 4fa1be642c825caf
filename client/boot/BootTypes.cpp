/*
 * Ties names to component types, so that code holding only a string can ask the type registry for
 * the component. One function enters the six start-up components itself, once per process. The
 * other calls the registration function of each client area in turn, the start-up one among them,
 * so a single call covers them all.
 */
#include "client/boot/BootTypes.h"

#include "client/boot/InternetChecker.h"
#include "client/boot/SceneController.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/story/chat/LineSystemUI.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/boot/SceneLoader.h"
#include "client/audio/SoundTypes.h"
#include "client/boot/WindowPatch.h"
#include "client/boot/Zy1Start.h"
#include "client/script/ScriptTypes.h"
#include "client/ui/cards/CardTypes.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/login/LoginTypes.h"
#include "client/ui/events/EventTypes.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/events/TaskTypes.h"
#include "client/ui/profile/CalendarTypes.h"
#include "client/ui/profile/AlbumTypes.h"
#include "client/ui/wish/WishTypes.h"
#include "client/ui/stage/StageTypes.h"
#include "client/ui/tour/TourTypes.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/show/ShowTypes.h"
#include "client/ui/routes/date/DateTypes.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/story/phone/PhoneTypes.h"
#include "client/ui/routes/road/RoadTypes.h"
#include "engine/template/TypeRegistry.h"

void RegisterBootTypes() {
    // The initialiser of a local static runs on the first call only, and the language makes a
    // second thread arriving meanwhile wait until it is done. The returned true carries no
    // meaning; it gives the static something to hold.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        // The string is the key that scenes and templates use, separate from the C++ name:
        // renaming the class must leave the string as it is.
        R::Register<Zy1Start>("Zy1Start");
        R::Register<SceneController>("SceneController");
        R::Register<SceneLoader>("SceneLoader");
        R::Register<InternetChecker>("InternetChecker");
        R::Register<GeneralExe>("GeneralExe");
        R::Register<RoutineRunner>("RoutineRunner");
        return true;
    }();
    (void)registered;
}

// Has no guard of its own: a second call enters every function below again, so each must itself
// cope with being repeated, as RegisterBootTypes does with its static.
void RegisterClientTypes() {
    RegisterSoundTypes();
    RegisterFrameworkTypes();
    RegisterLoginTypes();
    RegisterShopTypes();
    RegisterCommonWindowTypes();
    RegisterTaskTypes();
    RegisterCalendarTypes();
    RegisterAlbumTypes();
    RegisterWishTypes();
    RegisterCardTypes();
    RegisterStageTypes();
    RegisterSocialTypes();
    RegisterRoadTypes();
    RegisterEventTypes();
    RegisterTourTypes();
    RegisterNewVoiceTypes();
    RegisterShowTypes();
    RegisterDateTypes();
    RegisterLoadingTypes();
    RegisterBootTypes();
    RegisterScriptTypes();
    RegisterDialogTypes();
    RegisterChatTypes();
    RegisterLiveTypes();
    RegisterPhoneTypes();
    RegisterNoviceTypes();
}
