/*
 * Implements stateless helpers that answer bad input with a plain result: an absent scene object
 * gives null, and a value that cannot be converted is logged and gives zero. The Transform
 * overloads check their argument and forward to the GameObject ones. ToInt and ToLong share
 * WholeNumber and differ in the range they pass, and both MD5 functions format their digest
 * through Hex.
 */
#include "client/common/QmLib.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/web/Network.h"

namespace QmLib {
namespace {

// Each byte gives two digits, high half first: 0xA7 becomes "a7", so a 16-byte MD5 digest becomes
// 32 characters.
std::string Hex(const unsigned char* digest, unsigned int length) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 0xF];
    }
    return out;
}

// Ties the context to the scope, so GetMD5File also frees it on the early return after a read
// error.
struct DigestContext {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~DigestContext() { EVP_MD_CTX_free(ctx); }
};

// A whole number in [min, max] from a value; false (logged) when there is none.
bool WholeNumber(const Util::Value& value, int64_t min, int64_t max, int64_t& out, const char* what) {
    out = 0;
    int64_t whole = 0;
    // An empty value is a successful 0 without a log line; false is kept for values that could not
    // be converted.
    if (std::holds_alternative<std::monostate>(value)) return true;
    if (const bool* b = std::get_if<bool>(&value)) {
        out = *b ? 1 : 0;
        return true;
    }
    if (const int64_t* i = std::get_if<int64_t>(&value)) {
        whole = *i;
    } else if (const double* d = std::get_if<double>(&value)) {
        // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
        const double r = std::nearbyint(*d);  // halves to even
        // -min is 2^31 or 2^63: the first whole number past the range.
        if (!(r >= static_cast<double>(min) && r < -static_cast<double>(min))) {
            engine::Debug::LogError(engine::Format("QmLib.Util.{0}: {1} is out of range", what, *d));
            return false;
        }
        whole = static_cast<int64_t>(r);
    } else {
        const std::string& s = std::get<std::string>(value);
        if (!engine::Text::TryParseLong(s, whole)) {
            engine::Debug::LogError(engine::Format("QmLib.Util.{0}: \"{1}\" is no whole number", what, s));
            return false;
        }
    }
    // This is the range check for whole numbers and texts: 3000000000 fits an int64_t but is
    // refused for ToInt.
    if (whole < min || whole > max) {
        engine::Debug::LogError(engine::Format("QmLib.Util.{0}: {1} is out of range", what, whole));
        return false;
    }
    out = whole;
    return true;
}

}  // namespace

engine::GameObject* Util::GetChild(engine::GameObject* go, std::string_view path) {
    return engine::IsValid(go) ? go->FindChild(path) : nullptr;
}

engine::GameObject* Util::GetChild(engine::Transform* t, std::string_view path) {
    return engine::IsValid(t) ? GetChild(t->gameObject(), path) : nullptr;
}

engine::GameObject* Util::GetPeer(engine::GameObject* go, std::string_view path) {
    // The path is resolved from the parent, so a root object has nothing to search.
    if (!engine::IsValid(go) || !go->parent()) return nullptr;
    return go->parent()->FindChild(path);
}

engine::GameObject* Util::GetPeer(engine::Transform* t, std::string_view path) {
    return engine::IsValid(t) ? GetPeer(t->gameObject(), path) : nullptr;
}

void Util::ClearChild(engine::Transform* t) {
    if (!engine::IsValid(t)) return;
    // Counting down keeps the remaining indices valid even when a destroyed child leaves the list
    // at once.
    for (int i = t->childCount() - 1; i >= 0; --i) {
        if (engine::Transform* c = t->GetChild(i)) engine::Destroy(c->gameObject());
    }
}

engine::PersistentEvent<engine::BaseEventData*>* Util::AddTriggerEvent(engine::GameObject* go,
                                                                       engine::EventTriggerType type) {
    if (!engine::IsValid(go)) return nullptr;
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    // The pointer leads into the trigger's own entry: the caller does not own it and must not use
    // it after the trigger is gone. Each call appends, so asking twice for one type gives two
    // callback lists.
    return &trigger->AddEntry(type).callback;
}

int32_t Util::ToInt(const Value& value) {
    int64_t out = 0;
    if (!WholeNumber(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), out, "ToInt"))
        return 0;
    return static_cast<int32_t>(out);
}

int64_t Util::ToLong(const Value& value) {
    int64_t out = 0;
    if (!WholeNumber(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out, "ToLong"))
        return 0;
    return out;
}

float Util::ToFloat(const Value& value) {
    // Stays 0 for an empty value, which matches none of the branches below.
    float f = 0;
    if (const bool* b = std::get_if<bool>(&value)) {
        f = *b ? 1.0f : 0.0f;
    } else if (const int64_t* i = std::get_if<int64_t>(&value)) {
        // A float holds whole numbers exactly only up to 2^24, so 16777217 comes out as 16777216.
        f = static_cast<float>(*i);
    } else if (const double* d = std::get_if<double>(&value)) {
        f = static_cast<float>(*d);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        if (!engine::Text::TryParseFloat(*s, f)) {
            engine::Debug::LogError(engine::Format("QmLib.Util.ToFloat: \"{0}\" is no number", *s));
            return 0.0f;
        }
    }
    // Infinity and NaN have no decimals to round and are passed on as they are.
    if (!std::isfinite(f)) return f;
    // Computed in double so that scaling by 100 neither overflows nor adds float error: 0.125
    // becomes 12.5, rounds to the even 12 and gives 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(f) * 100.0) / 100.0);
}

int32_t Util::GetRandom(int32_t min, int32_t max) { return engine::Random::Range(min, max); }

float Util::GetRandomf(float min, float max) { return engine::Random::Range(min, max); }

const engine::TypeInfo* Util::GetType(std::string_view className) { return engine::TypeRegistry::Find(className); }

int64_t Util::GetTimeTotalMilliseconds() {
    // Floor drops the started millisecond: 12.3456 seconds gives 12345.
    return static_cast<int64_t>(std::floor(engine::LocalTime::NowUnixPrecise() * 1000.0));
}

double Util::GetTimeTotalSeconds() { return engine::LocalTime::NowUnixPrecise(); }

uint32_t Util::UnixTimeStamp() { return static_cast<uint32_t>(engine::LocalTime::NowUnix()); }

std::string Util::GetMD5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    return Hex(digest, length);
}

std::string Util::GetMD5File(const std::string& path) {
    // Binary mode keeps line endings untouched, so the digest covers the bytes as stored. The
    // deleter closes the file on each return path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        engine::Debug::LogError(std::string("md5file() fail, error:") + std::strerror(errno));
        return std::string();
    }
    DigestContext c;
    EVP_DigestInit_ex(c.ctx, EVP_md5(), nullptr);
    // Reading in blocks keeps memory use constant whatever the file's size.
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) EVP_DigestUpdate(c.ctx, buffer, n);
    // fread returns 0 both at the end and on an error. Without this check a failed read would
    // yield the digest of just the part read so far.
    if (std::ferror(file.get())) {
        engine::Debug::LogError(std::string("md5file() fail, error:") + std::strerror(errno));
        return std::string();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(c.ctx, digest, &length);
    return Hex(digest, length);
}

std::string Util::GetFileText(const std::string& path) {
    std::string text;
    if (!engine::Files::ReadAllText(path, text))
        engine::Debug::LogError(engine::Format("QmLib.Util.GetFileText: cannot read {0}", path));
    return text;
}

void Util::ClearMemory() {}

bool Util::IsNetAvailable() {
    // Any state other than NotReachable counts, so this tells that a connection exists, not that a
    // given server answers.
    return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Util::IsWifi() {
    // Tests for a local area network as the engine reports it; a connection of another kind gives
    // false even when IsNetAvailable is true.
    return engine::Network::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace QmLib
