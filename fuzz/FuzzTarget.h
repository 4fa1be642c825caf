#pragma once
// The fuzz targets share one program: each registers under its name here, and the
// program runs the one its file name names ("fuzz_wire_codec" runs "wire_codec";
// the build links each name to the program).
//
//   ZY_FUZZ_TARGET(wire_codec) { ...; return 0; }   // data, size
//
// A target checks what must hold of its parser and calls ZY_FUZZ_CHECK, which ends
// the run with the broken property, so libFuzzer keeps the input as a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zyfuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Register {
    Register(const char* name, Entry entry);
};

// libFuzzer flags a target runs with unless the command line gives them otherwise.
struct DefaultFlags {
    DefaultFlags(const char* name, std::vector<std::string> flags);
};

[[noreturn]] void Fail(const char* what, const char* file, int line);

// A scratch folder of this process, made once and emptied at exit.
const std::string& ScratchDir();

// Rewrites the directory and content CRCs of an archive's header ("ZYAB") to
// match its bytes, so mutations reach the directory and entries behind the checks.
void FixArchiveCrcs(std::vector<uint8_t>& bytes);

// The engine's log without console output, and its errors counted (set up once).
void QuietEngine();

}  // namespace zyfuzz

#define ZY_FUZZ_CHECK(cond) ((cond) ? (void)0 : ::zyfuzz::Fail(#cond, __FILE__, __LINE__))

// After a target: ZY_FUZZ_FLAGS(flow_dispatch, "-entropic=0");
#define ZY_FUZZ_FLAGS(name, ...) \
    static const ::zyfuzz::DefaultFlags ZyFuzzFlags_##name(#name, {__VA_ARGS__})

#define ZY_FUZZ_TARGET(name)                                                       \
    static int ZyFuzz_##name(const uint8_t* data, size_t size);                    \
    static const ::zyfuzz::Register ZyFuzzRegister_##name(#name, &ZyFuzz_##name); \
    static int ZyFuzz_##name(const uint8_t* data, size_t size)
