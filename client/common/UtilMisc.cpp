/*
 * Unrelated helpers: sound lists held in one string, number parsing that falls back to zero, text
 * repair and folder copying. Failure is reported through the result, as an empty string, 0 or
 * false, in some cases with a log line. The file-system calls take an error_code, so a disk error
 * ends up in the log and the result and not in an exception.
 */
#include <filesystem>
#include <system_error>

#include "client/common/Util.h"
#include "engine/core/Random.h"
#include "engine/text/Text.h"

namespace fs = std::filesystem;

namespace {

// Splits the sound list into `out` (emptied first) without allocating a list.
void CollectSounds(std::string_view source, std::vector<std::string>& out) {
    out.clear();
    size_t start = 0;
    // With `<=` the piece after the last semicolon is visited too. For "a;;b" the starts are 0, 2
    // and 3; the next one, 5, is past the size of 4 and ends the loop.
    while (start <= source.size()) {
        size_t end = source.find(';', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view entry = source.substr(start, end - start);
        // Just the empty entry and the single space are dropped; " a" is kept with its space.
        if (!entry.empty() && entry != " ") out.emplace_back(entry);
        start = end + 1;
    }
}

bool CopyFolder(const fs::path& source, const fs::path& dest, bool copySubDirs) {
    std::error_code ec;
    // A source that is no directory counts as done, not as a failure, and the destination is not
    // created.
    if (!fs::is_directory(source, ec)) return true;
    // The listing is taken before anything is created, so a destination inside
    // the source is never copied into itself.
    std::vector<fs::path> files, folders;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        // Linked folders match neither test and are left out, which keeps a link to a parent
        // folder from causing an endless descent. Links to regular files are copied.
        if (e.is_directory(ec) && !e.is_symlink(ec)) folders.push_back(e.path());
        else if (e.is_regular_file(ec)) files.push_back(e.path());
    }
    if (ec) {
        engine::Debug::LogError(engine::Format("DirectoryCopy: cannot list {0}: {1}", source.string(), ec.message()));
        return false;
    }
    fs::create_directories(dest, ec);
    if (ec) {
        engine::Debug::LogError(engine::Format("DirectoryCopy: cannot create {0}: {1}", dest.string(), ec.message()));
        return false;
    }
    bool ok = true;
    for (const fs::path& f : files) {
        // One failed file does not stop the rest; `ok` remembers it for the result.
        fs::copy_file(f, dest / f.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            engine::Debug::LogError(engine::Format("DirectoryCopy: cannot copy {0}: {1}", f.string(), ec.message()));
            ok = false;
        }
    }
    if (!copySubDirs) return ok;
    const fs::path destAbs = fs::weakly_canonical(dest, ec);
    for (const fs::path& d : folders) {
        if (!ec && fs::weakly_canonical(d, ec) == destAbs) continue;
        // The call stands left of && so that it runs even after an earlier failure.
        ok = CopyFolder(d, dest / d.filename(), true) && ok;
    }
    return ok;
}

}  // namespace

std::vector<std::string> Util::GetRandomSndList(std::string_view source) {
    std::vector<std::string> out;
    CollectSounds(source, out);
    return out;
}

std::string Util::RandomOneSnd(std::string_view source) {
    static std::vector<std::string> kept;  // shared by every call, emptied at its start
    CollectSounds(source, kept);
    if (kept.empty()) {
        engine::Debug::LogWarning(engine::Format("RandomOneSnd failed! [{0}]", source));
        return std::string();
    }
    if (kept.size() == 1) return kept.front();
    // Relies on Range leaving out its upper bound, as kept.size() is not a valid index.
    return kept[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kept.size())))];
}

// Bad text and a real "0" give the same result; a caller who must tell them apart needs the parser
// itself.
int32_t Util::ToInt(std::string_view text) {
    int32_t v = 0;
    return engine::Text::TryParseInt(text, v) ? v : 0;
}

float Util::ToFloat(std::string_view text) {
    float v = 0;
    return engine::Text::TryParseFloat(text, v) ? v : 0.0f;
}

double Util::ToDouble(std::string_view text) {
    double v = 0;
    return engine::Text::TryParseDouble(text, v) ? v : 0.0;
}

// Returns false so that a caller can log and fail in one statement.
bool Util::ErrorProcess(std::string_view message) {
    engine::Debug::LogError(message);
    return false;
}

std::string Util::ConvertUniCode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : engine::Text::CodePoints(text)) {
        // Such a character takes two UTF-16 units, and one replacement character is written for
        // each: U+1F600 becomes two U+FFFD.
        if (cp >= 0x10000) {
            engine::Text::AppendUtf8(out, 0xFFFD);
            engine::Text::AppendUtf8(out, 0xFFFD);
        } else {
            engine::Text::AppendUtf8(out, cp);
        }
    }
    return out;
}

std::string Util::StringToUtf8(std::string_view text) {
    // Valid text is returned byte for byte; only broken text is decoded and encoded again.
    if (engine::Text::IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : engine::Text::CodePoints(text)) engine::Text::AppendUtf8(out, cp);
    return out;
}

bool Util::DirectoryCopy(const std::string& sourceDir, const std::string& destDir, bool copySubDirs) {
    return CopyFolder(fs::path(sourceDir), fs::path(destDir), copySubDirs);
}
