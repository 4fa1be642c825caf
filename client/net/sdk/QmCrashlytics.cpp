/*
 * Turns logged exceptions into Java exceptions and records them through JNI. HandleLog splits the
 * message into name and reason, and Native_logCrashReport builds the Java object, with
 * ParseStackTraceString supplying its frames from the text of the trace. The frame patterns use
 * named groups, which a small compile step translates for std::regex and caches. JNI references
 * made for a report collect in the shared static list `references`, so reports run one at a time
 * under a lock and empty the list at the end.
 */
#include "client/net/sdk/QmCrashlytics.h"

#include <map>
#include <mutex>
#include <regex>

#include "engine/android/AndroidJava.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Text.h"

using namespace engine::android;

namespace {

// A pattern with named groups, compiled once: std::regex has numbered groups only,
// so "(?<name>" becomes "(" and the names are kept in group order.
struct NamedRegex {
    std::regex re;
    std::vector<std::string> names;  // index i: group i + 1; "" for an unnamed group
    // Gives the 1-based group number, as group 0 is the whole match: with the names class, method,
    // file, line, "line" sits at index 3 and gives 4. An unknown name gives -1.
    int Group(std::string_view name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i) + 1;
        return -1;
    }
};

// Copies the pattern character by character and records an entry for each capturing group it
// opens, so that names stay in step with the numbers std::regex gives. "(?<class>[^\s]+)\."
// becomes "([^\s]+)\." with the one name "class".
NamedRegex Compile(const std::string& pattern) {
    NamedRegex out;
    std::string plain;
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // An escaped pair is copied whole, so the "\(" of FrameArgsRegex is not counted as a group
        // and an escaped bracket neither opens nor closes a class.
        if (c == '\\' && i + 1 < pattern.size()) {
            plain += c;
            plain += pattern[++i];
            continue;
        }
        if (inClass) {
            if (c == ']') inClass = false;
            plain += c;
            continue;
        }
        if (c == '[') {
            inClass = true;
        } else if (c == '(') {
            if (pattern.compare(i, 3, "(?<") == 0) {
                const size_t end = pattern.find('>', i + 3);
                if (end != std::string::npos) {
                    out.names.push_back(pattern.substr(i + 3, end - i - 3));
                    plain += '(';
                    i = end;
                    continue;
                }
            } else if (pattern.compare(i, 2, "(?") != 0) {
                // A plain "(" captures too and takes up a number, so it needs an empty entry;
                // "(?:" captures nothing and gets none.
                out.names.emplace_back();
            }
        }
        plain += c;
    }
    out.re = std::regex(plain, std::regex::ECMAScript);
    return out;
}

// The returned reference stays usable after the lock is released: map nodes do not move on later
// inserts, and nothing is erased.
const NamedRegex& Cached(const std::string& pattern) {
    static std::mutex mutex;
    static std::map<std::string, NamedRegex> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(pattern);
    if (it == cache.end()) it = cache.emplace(pattern, Compile(pattern)).first;
    return it->second;
}

size_t CountMatches(const NamedRegex& r, const std::string& line) {
    return static_cast<size_t>(
        std::distance(std::sregex_iterator(line.begin(), line.end(), r.re), std::sregex_iterator()));
}

jobject Keep(jobject ref) {
    if (ref) QmCrashlytics::references.push_back(ref);
    return ref;
}

}  // namespace

void QmCrashlytics::Awake() {
    ZY_HOTFIX("QmCrashlytics.Awake");
    if (instance && instance != this) {
        // A second instance leaves before it adds a listener, as two listeners would record each
        // exception twice. Destroy gets the whole game object, not just this component.
        engine::Destroy(gameObject());
        return;
    }
    engine::Debug::Log("Registering exception handlers");
    m_LogConnection =
        engine::Debug::AddListener([this](const std::string& message, const std::string& stackTrace,
                                          engine::LogType type) { HandleLog(message, stackTrace, type); });
    instance = this;
    if (gameObject() && !gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void QmCrashlytics::Start() {
    ZY_HOTFIX("QmCrashlytics.Start");
    engine::Debug::Log("Initialize Firebase");
}

void QmCrashlytics::OnDestroy() {
    ZY_HOTFIX("QmCrashlytics.OnDestroy");
    m_LogConnection.Disconnect();
    // A duplicate on its way out must not clear the first instance's pointer.
    if (instance == this) instance = nullptr;
}

void QmCrashlytics::Log(const std::string& tag, const std::string& text) {
    ZY_HOTFIX_S("QmCrashlytics.Log", tag, text);
    // Goes straight to Android's log class, not through engine::Debug, so HandleLog can call it
    // without raising new log events.
    AndroidJavaClass("android.util.Log").CallStatic("d", {tag, text});
}

void QmCrashlytics::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    ZY_HOTFIX("QmCrashlytics.HandleLog", message, stackTrace, type);
    if (type != engine::LogType::Exception) return;
    Log(kitName, "Recording exception: " + message);
    Log(kitName, "Exception stack trace: " + stackTrace);
    const std::vector<std::string> parts = getMessageParts(message);
    if (parts.size() < 2) return;  // only a patched split can give fewer
    RecordCustomException(parts[0], parts[1], stackTrace);
}

std::vector<std::string> QmCrashlytics::getMessageParts(const std::string& message) {
    ZY_HOTFIX_SR("QmCrashlytics.getMessageParts", message);
    // Only the first colon splits: "IOError: disk: full" gives {"IOError", "disk: full"}. With the
    // colon last, the reason is empty.
    const size_t colon = message.find(':');
    if (colon == std::string::npos) return {"Exception", message};
    return {engine::Text::Trim(std::string_view(message).substr(0, colon)),
            engine::Text::Trim(std::string_view(message).substr(colon + 1))};
}

void QmCrashlytics::RecordCustomException(const std::string& name, const std::string& reason,
                                          const std::string& stackTrace) {
    ZY_HOTFIX_S("QmCrashlytics.RecordCustomException", name, reason, stackTrace);
    Native_logCrashReport(name, reason, stackTrace);
}

void QmCrashlytics::Native_logCrashReport(const std::string& name, const std::string& reason,
                                          const std::string& stackTrace) {
    ZY_HOTFIX_S("QmCrashlytics.Native_logCrashReport", name, reason, stackTrace);
    static std::recursive_mutex reportLock;  // one report at a time: `references` is shared
    std::lock_guard lock(reportLock);
    references.clear();

    jobject exceptionClass = Keep(AndroidJNI::FindClass("java/lang/Exception"));
    jmethodID exceptionCtor = AndroidJNI::GetMethodID(exceptionClass, "<init>", "(Ljava/lang/String;)V");
    std::string message = name;
    message.append(" : ").append(reason);
    jobject text = Keep(AndroidJNI::NewStringUTF(message.c_str()));
    jobject exception = Keep(AndroidJNI::NewObject(exceptionClass, exceptionCtor, {text}));

    const std::vector<Frame> frames = ParseStackTraceString(stackTrace);
    jobject elementClass = Keep(AndroidJNI::FindClass("java/lang/StackTraceElement"));
    jmethodID elementCtor =
        AndroidJNI::GetMethodID(elementClass, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    jobject array = Keep(AndroidJNI::NewObjectArray(static_cast<int>(frames.size()), elementClass, nullptr));
    for (size_t i = 0; i < frames.size(); ++i) {
        // The at calls below would throw on a missing key; ParseFrameString puts all four keys in
        // each frame it returns.
        const Frame& f = frames[i];
        int32_t line = 0;
        engine::Text::TryParseInt(f.at("line"), line);
        jobject cls = Keep(AndroidJNI::NewStringUTF(f.at("class").c_str()));
        jobject method = Keep(AndroidJNI::NewStringUTF(f.at("method").c_str()));
        jobject file = Keep(AndroidJNI::NewStringUTF(f.at("file").c_str()));
        // The arguments follow the constructor's signature: declaring class, method, file, line
        // number.
        jobject element = Keep(AndroidJNI::NewObject(elementClass, elementCtor, {cls, method, file, line}));
        AndroidJNI::SetObjectArrayElement(array, static_cast<int>(i), element);
    }

    jmethodID setStackTrace =
        AndroidJNI::GetMethodID(exceptionClass, "setStackTrace", "([Ljava/lang/StackTraceElement;)V");
    AndroidJNI::CallVoidMethod(exception, setStackTrace, {array});

    jobject firebase = Keep(AndroidJNI::FindClass("com/tessora/sdk/ibridge/Firebase"));
    jmethodID record = AndroidJNI::GetStaticMethodID(firebase, "recordException", "(Ljava/lang/Throwable;)V");
    AndroidJNI::CallStaticVoidMethod(firebase, record, {exception});

    // Local references otherwise last until a native method returns to Java. Each frame adds up to
    // four and the rest of the report up to six, so 50 frames can leave 206 to release here.
    for (jobject ref : references) AndroidJNI::DeleteLocalRef(ref);
    references.clear();
    if (AndroidJNI::ExceptionCheck()) {
        // A report that could not be made must not raise another: told once, as a warning.
        const std::string why = AndroidJNI::PendingException();
        // The text is read first, because clearing discards the exception. The warning below is
        // not of type Exception, so HandleLog ignores it.
        AndroidJNI::ExceptionClear();
        engine::Debug::LogWarning("QmCrashlytics: the crash report was not recorded: " + why);
    }
}

std::vector<QmCrashlytics::Frame> QmCrashlytics::ParseStackTraceString(const std::string& stackTrace) {
    ZY_HOTFIX_SR("QmCrashlytics.ParseStackTraceString", stackTrace);
    std::vector<Frame> frames;
    const std::vector<std::string> lines = engine::Text::Split(stackTrace, StringDelimiters);
    if (lines.empty()) return frames;
    const std::string* pattern = nullptr;
    // The first line alone picks the pattern for the whole trace. If neither pattern matches it
    // exactly once, there are no frames and the report goes out with an empty stack. Later lines
    // that do not fit the chosen pattern are skipped.
    if (CountMatches(Cached(FrameRegexWithFileInfo), lines[0]) == 1)
        pattern = &FrameRegexWithFileInfo;
    else if (CountMatches(Cached(FrameRegexWithoutFileInfo), lines[0]) == 1)
        pattern = &FrameRegexWithoutFileInfo;
    else
        return frames;
    for (const std::string& line : lines)
        if (auto f = ParseFrameString(*pattern, line)) frames.push_back(std::move(*f));
    return frames;
}

std::optional<QmCrashlytics::Frame> QmCrashlytics::ParseFrameString(const std::string& pattern,
                                                                    const std::string& line) {
    const NamedRegex& r = Cached(pattern);
    std::smatch m;
    if (!std::regex_search(line, m, r.re)) return std::nullopt;
    const auto group = [&](std::string_view name) -> const std::ssub_match* {
        const int g = r.Group(name);
        return (g > 0 && static_cast<size_t>(g) < m.size() && m[g].matched) ? &m[g] : nullptr;
    };
    const auto* cls = group("class");
    const auto* method = group("method");
    if (!cls || !method) return std::nullopt;
    std::string className = cls->str();
    const auto* file = group("file");
    const auto* lineNo = group("line");
    // Without file information the class stands in for the file and the line is "0".
    std::string fileName = file ? file->str() : className;
    std::string lineText = lineNo ? lineNo->str() : std::string(1, '0');
    if (fileName == UnknownFile) {
        // The placeholder is treated like missing file information, and whatever line number came
        // with it is dropped.
        fileName = className;
        lineText.assign(1, '0');
    }
    Frame f;
    f.emplace("method", method->str());
    f.emplace("file", std::move(fileName));
    f.emplace("line", std::move(lineText));
    f.emplace("class", std::move(className));
    return f;
}
