/*
 * Turns the JSON payload of a version list into a BundleVersion asset, all or nothing: one bad
 * entry makes the whole list null, so a caller never works from part of a list. The reader is
 * entered in the asset factory under the class name, and the factory then passes it an asset's
 * name and bytes.
 */
#include "client/boot/BundleVersion.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFactory.h"

const std::string& BundleVersion::StaticClassName() {
    static const std::string n = "BundleVersion";
    return n;
}

std::shared_ptr<BundleVersion> BundleVersion::FromJson(std::string name, std::string_view json) {
    // With exceptions off, malformed text gives a discarded value, which is no object and so ends
    // in null on the next line.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("bundleList") || !j["bundleList"].is_array()) return nullptr;
    auto v = std::make_shared<BundleVersion>(std::move(name));
    // Checks the range before narrowing: 4294967295 passes, while 4294967296 and -1 are refused
    // instead of wrapping to another CRC.
    auto crc32Of = [](const nlohmann::json& n, uint32_t& out) {
        if (!n.is_number_integer()) return false;
        const int64_t x = n.get<int64_t>();
        if (x < 0 || x > 0xFFFFFFFFll) return false;
        out = static_cast<uint32_t>(x);
        return true;
    };
    if (j.contains("infoCRC") && !crc32Of(j["infoCRC"], v->infoCRC)) return nullptr;
    for (auto& e : j["bundleList"]) {
        if (!e.is_object() || !e.contains("bundleName") || !e["bundleName"].is_string() || !e.contains("CRC") ||
            !e.contains("fileSize") || !e["fileSize"].is_number_integer())
            return nullptr;
        BundleCRC b;
        b.bundleName = e["bundleName"].get<std::string>();
        // Compared as unsigned first, because a value of 2^63 or more does not fit int64_t; the -1
        // makes the check below refuse it.
        b.fileSize = e["fileSize"].is_number_unsigned() && e["fileSize"].get<uint64_t>() > uint64_t(kMaxFileSize)
                         ? -1
                         : e["fileSize"].get<int64_t>();
        // No bundle is larger than 1 TiB; a bigger size is damage (and would overflow the sum).
        if (!crc32Of(e["CRC"], b.CRC) || b.fileSize < 0 || b.fileSize > kMaxFileSize) return nullptr;
        v->bundleList.push_back(std::move(b));
    }
    return v;
}

void BundleVersion::RegisterAssetClass() {
    if (engine::AssetFactory::Has(StaticClassName())) return;
    engine::AssetFactory::Register(StaticClassName(), [](const engine::AssetSource& s) -> engine::AssetPtr {
        return FromJson(std::string(s.name),
                        std::string_view(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()));
    });
}
