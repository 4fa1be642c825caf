// Hot patches: a chunk either installs whole or raises the load error and installs
// nothing (a precompiled chunk is refused), and each run is bounded. What a
// replacement gives converts to every result type without fault.
#include <string>

#include "engine/core/HotPatch.h"
#include "fuzz/FuzzTarget.h"
#include "native/hotpatch/PatchRuntime.h"

namespace hp = engine::hotpatch;

ZY_FUZZ_TARGET(hot_patch) {
    int installed = -1;
    try {
        installed = zyhotpatch::PatchRuntime::Load(std::span<const uint8_t>(data, size), "fuzz");
    } catch (const zyhotpatch::PatchLoadError&) {
        ZY_FUZZ_CHECK(hp::Registry::Count() == 0);
    }
    if (size > 0 && data[0] == 0x1B) ZY_FUZZ_CHECK(installed == -1);
    if (installed >= 0) ZY_FUZZ_CHECK(hp::Registry::Count() <= static_cast<size_t>(installed));
    // The seeds name their methods "Fuzz.A" .. "Fuzz.D" or 1 .. 4.
    for (const uint32_t id : {hp::MethodId("Fuzz.A"), hp::MethodId("Fuzz.B"), hp::MethodId("Fuzz.C"),
                              hp::MethodId("Fuzz.D"), 1u, 2u, 3u, 4u}) {
        hp::Patch* patch = hp::Registry::Find(id);
        if (!patch) continue;
        int marker = 0;
        const hp::PatchValue r = patch->Call(&marker, {hp::PatchValue(int32_t(7)), hp::PatchValue(2.5),
                                                       hp::PatchValue(std::string("text")), hp::PatchValue(true)});
        (void)r.As<int32_t>();
        (void)r.As<uint8_t>();
        (void)r.As<int64_t>();
        (void)r.As<bool>();
        (void)r.As<float>();
        (void)r.As<double>();
        (void)r.As<std::string>();
    }
    zyhotpatch::PatchRuntime::UnloadAll();
    ZY_FUZZ_CHECK(hp::Registry::Count() == 0);
    return 0;
}
