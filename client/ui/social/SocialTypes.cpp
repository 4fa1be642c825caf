#include "client/ui/social/SocialTypes.h"

#include "client/ui/social/MailWindows.h"
#include "client/ui/social/NotebookUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterSocialTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<NotebookUI>("NotebookUI").Base("MainMenu");
        R::Register<WindowMail>("WindowMail").Base("WindowUI");
        R::Register<WindowGetAllMail>("WindowGetAllMail").Base("WindowUI");
        return true;
    }();
    (void)registered;
}
