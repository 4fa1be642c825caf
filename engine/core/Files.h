#pragma once
// File helpers over std::filesystem. Failures return false and never throw.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool ReadAllBytes(const std::string& path, std::vector<uint8_t>& out);
    static bool ReadAllText(const std::string& path, std::string& out);
    static bool WriteAllBytes(const std::string& path, const void* data, size_t size);
    static bool WriteAllText(const std::string& path, std::string_view text);
    // Writes a temporary file beside the target, then renames it into place.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view text);
    static bool WriteAllBytesAtomic(const std::string& path, const void* data, size_t size);
    // Writes a file that must not exist yet (exclusive creation): false, and the file
    // there untouched, when it does; a write that fails leaves no file.
    static bool CreateNewFile(const std::string& path, const void* data, size_t size);
    static bool AppendText(const std::string& path, std::string_view text);
    static bool Delete(const std::string& path);
    static bool DeleteDirectory(const std::string& path);
    static bool CreateDirectory(const std::string& path);  // with parents
    static bool Rename(const std::string& from, const std::string& to);
    static int64_t Size(const std::string& path);           // -1 when missing
    static std::vector<std::string> ListFiles(const std::string& dir, bool recursive = false);
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string FileName(std::string_view path);
    static std::string DirectoryName(std::string_view path);
};

}  // namespace engine
