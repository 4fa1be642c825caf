// Script assets and the shared parameter collection: any text reads as a script
// (or fails as no JSON object) and as a collection; a read script copies into a
// running copy and runs a few frames on a runner, as a story scene runs it.
#include <memory>
#include <string>
#include <string_view>

#include "client/script/GlobalParameterCollection.h"
#include "client/script/ScriptAsset.h"
#include "client/script/ScriptTypes.h"
#include "client/script/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

namespace sm = StateMachine;

ZY_FUZZ_TARGET(script_asset) {
    static std::unique_ptr<zytest::TestRuntime> runtime = [] {
        RegisterScriptTypes();
        auto rt = std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
        engine::Time::SetFixedDeltaTime(0);
        return rt;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto collection = sm::ReadParameterCollection("fuzz.json", text);
    if (collection) {
        sm::GlobalParameterCollection::SetCollection(collection);
        for (const auto& p : sm::GlobalParameterCollection::GetParamters()) {
            ZY_FUZZ_CHECK(p != nullptr);
            ZY_FUZZ_CHECK(sm::GlobalParameterCollection::GetParameter(p->Name()) != nullptr);
        }
        (void)sm::GlobalParameterCollection::GetParamterNames(nullptr, {});
    } else {
        sm::GlobalParameterCollection::SetCollection(engine::AssetObject::Create<sm::GlobalParameterCollection>());
    }
    auto script = sm::ReadStateMachine("fuzz.asset", text);
    if (script) {
        // Two copies of one source share nothing: the second copies what the first left.
        auto copy = engine::AssetObject::Create<sm::StateMachine>();
        sm::StateMachine::Copy(*script, *copy, nullptr);
        ZY_FUZZ_CHECK(copy->states.size() <= script->states.size());
        engine::GameObject* on = engine::GameObject::Create("runner");
        auto* runner = on->AddComponent<sm::StateMachineBehaviour>();
        runner->DisableStateMachine(true);
        runner->stateMachine = engine::AssetObject::Instantiate(script);
        runner->SetEnabled(true);
        runner->EnableStateMachine();
        runtime->Frames(3);
        engine::Destroy(on);
        runtime->Frames(1);
    }
    sm::GlobalParameterCollection::Forget();
    return 0;
}
