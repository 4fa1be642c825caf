// Templates: a text either parses or says why not; a parsed template copies into
// the scene with every registered component type (the client's screens among
// them), runs a frame and goes again.
#include <memory>
#include <string>
#include <string_view>

#include "client/boot/BootTypes.h"
#include "engine/core/GameObject.h"
#include "engine/template/Template.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

ZY_FUZZ_TARGET(templates) {
    static std::unique_ptr<zytest::TestRuntime> runtime = [] {
        RegisterClientTypes();
        return std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
    }();
    std::string error;
    auto tpl = engine::Template::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size), nullptr, &error);
    if (!tpl) {
        ZY_FUZZ_CHECK(!error.empty());
        return 0;
    }
    engine::GameObject* copy = tpl->Instantiate();
    ZY_FUZZ_CHECK(copy != nullptr);
    runtime->Frames(1);
    engine::Destroy(copy);
    runtime->Frames(1);
    return 0;
}
