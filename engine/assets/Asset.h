#pragma once
// Asset objects: what bundles, the built-in resources and templates hand out.
// Assets are shared (std::shared_ptr); an asset reads as dead once destroyed
// (DestroyAsset), so caches that hold one can tell "found" from "found and alive".
//
//   auto text = engine::AssetCast<engine::TextAsset>(bundle->LoadAsset("readme", "TextAsset"));
//   if (text) Use(text->text());
//
// Every asset class has a class name, the name an archive's directory records for
// it ("TextAsset", "Texture2D", "Sprite", "AudioClip", "VideoClip", "GameObject"
// for templates, a data asset's own class such as "ParameterQueryTable").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    explicit Asset(std::string name = {}) : m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    virtual const std::string& ClassName() const = 0;
    // Marks the asset destroyed: handles and caches see it as gone.
    virtual void DestroyAsset() { MarkDead(); }

private:
    std::string m_Name;
};

using AssetPtr = std::shared_ptr<Asset>;

template <class T>
std::shared_ptr<T> AssetCast(const AssetPtr& a) {
    return std::dynamic_pointer_cast<T>(a);
}
// True for a live asset; false for null and for a destroyed one.
inline bool IsAlive(const AssetPtr& a) { return a && a->IsAlive(); }

// An engine object of another family carried as an asset (audio clips): the
// archive's class name with the object; destroying the box destroys the object.
template <class T>
class AssetBox : public Asset {
public:
    AssetBox(std::string name, std::string className, std::shared_ptr<T> value)
        : Asset(std::move(name)), m_ClassName(std::move(className)), m_Value(std::move(value)) {}
    const std::string& ClassName() const override { return m_ClassName; }
    const std::shared_ptr<T>& value() const { return m_Value; }
    void DestroyAsset() override {
        Asset::DestroyAsset();
        if (m_Value) m_Value->EngineMarkDead();
    }

private:
    std::string m_ClassName;
    std::shared_ptr<T> m_Value;
};

// The asset as T: a T asset itself, or the T inside an AssetBox<T>.
template <class T>
std::shared_ptr<T> AssetValue(const AssetPtr& a) {
    if constexpr (std::is_base_of_v<Asset, T>) {
        return std::dynamic_pointer_cast<T>(a);
    } else {
        auto box = std::dynamic_pointer_cast<AssetBox<T>>(a);
        return box ? box->value() : nullptr;
    }
}

// Text or raw bytes ("*.txt", "*.bytes", scripts).
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : Asset(std::move(name)), m_Bytes(std::move(bytes)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }
    const std::vector<uint8_t>& bytes() const { return m_Bytes; }
    std::string_view text() const { return {reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size()}; }

private:
    std::vector<uint8_t> m_Bytes;
};

// A data asset of a class that data registers by name (tables, state machines,
// beat maps, version lists, asset maps, ...). Classes without a registered
// reader load as a plain DataAsset that keeps its class name and its bytes.
class DataAsset : public Asset {
public:
    DataAsset(std::string name, std::string className, std::vector<uint8_t> bytes = {})
        : Asset(std::move(name)), m_ClassName(std::move(className)), m_Bytes(std::move(bytes)) {}
    const std::string& ClassName() const override { return m_ClassName; }
    const std::vector<uint8_t>& bytes() const { return m_Bytes; }
    std::string_view text() const { return {reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size()}; }

protected:
    void DropBytes() { std::vector<uint8_t>().swap(m_Bytes); }

private:
    std::string m_ClassName;
    std::vector<uint8_t> m_Bytes;
};

}  // namespace engine
