/*
 * Builds a skeleton's data from JSON text and answers lookups on it by name. FromJson parses the
 * text, and ReadSkeleton drives one reader through bones, slots, skins, events and animations in
 * that order, because slots name bones, skins name slots, and animations name bones, slots and
 * events. The first failure stops the reading and its message goes to the caller instead of a
 * half-filled asset. Skins can also be merged or repacked onto one atlas texture, and timelines
 * give their values at a time by blending between sorted keys.
 */
#include "engine/anim/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/Texture.h"
#include "engine/text/Format.h"

namespace engine::skeleton {

// --- attachments and skins ---------------------------------------------------------------

void RegionAttachment::LocalCorners(Vector2 out[4]) const {
    // Corners are taken around the centre, scaled, then turned, then moved by x and y. With width
    // 4, height 2, scale 1, rotation 90, x 10 and y 0, the corner (2, 1) becomes (9, 2).
    const float hw = width * scaleX / 2, hh = height * scaleY / 2;
    const float r = rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    // The corners run round the rectangle, so 0, 1, 2 and 0, 2, 3 split it into two triangles;
    // another order would break callers that pair them with texture coordinates.
    const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    for (int i = 0; i < 4; ++i) out[i] = {x + local[i].x * c - local[i].y * s, y + local[i].x * s + local[i].y * c};
}

// Works on a copy, so skins that share this attachment keep their picture. A region takes the new
// picture's size unless useOriginalRegionSize is set. A null sprite leaves the size alone and the
// clone without a picture.
std::shared_ptr<Attachment> Attachment::GetRemappedClone(std::shared_ptr<Sprite> sprite, bool useOriginalRegionSize) const {
    auto copy = Copy();
    if (auto* r = dynamic_cast<RegionAttachment*>(copy.get()); r && sprite && !useOriginalRegionSize) {
        r->width = sprite->rect().width;
        r->height = sprite->rect().height;
    }
    copy->m_Sprite = std::move(sprite);
    return copy;
}

// Null removes the entry instead of being stored. GetRepackedSkin and textures rely on that, as
// they dereference each stored attachment without a check.
void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
    if (!attachment) return RemoveAttachment(slotIndex, name);
    m_Attachments[{slotIndex, name}] = std::move(attachment);
}

std::shared_ptr<Attachment> Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = m_Attachments.find(std::pair<int, std::string>(slotIndex, std::string(name)));
    return it == m_Attachments.end() ? nullptr : it->second;
}

void Skin::RemoveAttachment(int slotIndex, std::string_view name) {
    m_Attachments.erase(std::pair<int, std::string>(slotIndex, std::string(name)));
}

// Entries of `other` win where both skins hold the same slot and name. The attachments are shared,
// not cloned, so a change to one shows in both skins.
void Skin::AddSkin(const Skin& other) {
    for (auto& [key, a] : other.m_Attachments) m_Attachments[key] = a;
}

// The list is a snapshot, so the caller may change the skin while walking it, but the attachments
// in it are the skin's own.
std::vector<Skin::Entry> Skin::GetAttachments() const {
    std::vector<Entry> out;
    out.reserve(m_Attachments.size());
    for (auto& [key, a] : m_Attachments) out.push_back({key.first, key.second, a});
    return out;
}

// Collects the distinct pictures, finds a square that holds them, copies their pixels and rebuilds
// each entry on the new texture. On failure it returns null, leaves outTexture as it was and fills
// `error` if given. A skin without pictures counts as a failure.
std::shared_ptr<Skin> Skin::GetRepackedSkin(const std::string& newName, std::shared_ptr<Texture2D>& outTexture,
                                            std::string* error, int maxAtlasSize, int padding) const {
    auto fail = [&](const std::string& what) -> std::shared_ptr<Skin> {
        if (error) *error = Format("Skin {0}: cannot repack: {1}", m_Name, what);
        return nullptr;
    };
    padding = std::max(0, padding);
    // Each picture once, tallest first (shelves waste least that way).
    std::vector<const Sprite*> sprites;
    for (auto& [key, a] : m_Attachments) {
        const Sprite* s = a->sprite().get();
        if (!s) continue;
        // The copy below reads pixels from memory, so a single picture without them fails the
        // whole repack.
        if (!s->texture() || s->texture()->pixels().empty()) return fail("picture " + s->name() + " has no pixels");
        // Pictures are told apart by pointer: attachments with the same Sprite share one place,
        // while two Sprites cut from the same area are packed twice.
        if (std::find(sprites.begin(), sprites.end(), s) == sprites.end()) sprites.push_back(s);
    }
    if (sprites.empty()) return fail("no pictures");
    std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite* a, const Sprite* b) {
        return a->rect().height > b->rect().height;
    });
    struct Place {
        int x, y, w, h;
    };
    // Lays the pictures left to right on shelves. With size 32 and padding 2, a 20x10 picture goes
    // to (2, 2); a 10x8 one would then end at 24 + 10 + 2 = 36, so it drops to a new shelf at (2,
    // 14).
    auto pack = [&](int size, std::vector<Place>& out) {
        // Each size tried starts afresh, so after a success places[i] belongs to sprites[i].
        out.clear();
        int x = padding, y = padding, shelf = 0;
        for (const Sprite* s : sprites) {
            const int w = Mathf::SaturatingInt(std::ceil(s->rect().width)), h = Mathf::SaturatingInt(std::ceil(s->rect().height));
            if (x + w + padding > size) {
                x = padding;
                y += shelf + padding;
                shelf = 0;
            }
            // The width is tested again after a wrap, because a picture wider than the atlas does
            // not fit on an empty shelf either.
            if (x + w + padding > size || y + h + padding > size) return false;
            out.push_back({x, y, w, h});
            x += w + padding;
            shelf = std::max(shelf, h);
        }
        return true;
    };
    std::vector<Place> places;
    // Sizes tried are 32, 64, 128 and so on. A limit between two of them works like the lower one:
    // with 1000 the last try is 512. A limit under 32 fails without a try.
    int size = 32;
    while (size <= maxAtlasSize && !pack(size, places)) size *= 2;
    if (size > maxAtlasSize) {
        int area = 0;
        for (const Sprite* s : sprites) area += static_cast<int>(s->rect().width + 2 * padding) * static_cast<int>(s->rect().height + 2 * padding);
        return fail(Format("{0} pictures ({1} square pixels with padding) do not fit in {2} x {2}", sprites.size(), area,
                           maxAtlasSize));
    }
    // Four bytes a pixel, all zero at first, so the padding stays transparent.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    std::vector<std::shared_ptr<Sprite>> packed(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite* s = sprites[i];
        const Place& p = places[i];
        const Texture2D& src = *s->texture();
        const int sx = static_cast<int>(s->rect().x), sy = static_cast<int>(s->rect().y);
        for (int row = 0; row < p.h; ++row) {
            const int from = sy + row;
            // Where a rect reaches past its source texture there is nothing to read, and the atlas
            // keeps its zeros. A rect starting at x -2 gets two empty columns on its left.
            if (from < 0 || from >= src.height()) continue;
            for (int col = 0; col < p.w; ++col) {
                const int fx = sx + col;
                if (fx < 0 || fx >= src.width()) continue;
                // Offsets are row by row: in a source 64 wide, pixel (3, 2) starts at byte (2 * 64
                // + 3) * 4 = 524.
                const size_t si = (static_cast<size_t>(from) * static_cast<size_t>(src.width()) + static_cast<size_t>(fx)) * 4;
                const size_t di = (static_cast<size_t>(p.y + row) * static_cast<size_t>(size) + static_cast<size_t>(p.x + col)) * 4;
                std::copy_n(src.pixels().begin() + static_cast<std::ptrdiff_t>(si), 4, pixels.begin() + static_cast<std::ptrdiff_t>(di));
            }
        }
    }
    auto texture = std::make_shared<Texture2D>(newName, size, size, std::move(pixels));
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Place& p = places[i];
        packed[i] = std::make_shared<Sprite>(sprites[i]->name(), texture,
                                             Rect(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
                                                  static_cast<float>(p.h)),
                                             sprites[i]->pivot());
    }
    auto skin = std::make_shared<Skin>(newName);
    for (auto& [key, a] : m_Attachments) {
        const auto it = std::find(sprites.begin(), sprites.end(), a->sprite().get());
        // The list holds no null, so an attachment without a picture ends up here and is carried
        // over as a plain copy.
        if (it == sprites.end()) {
            skin->m_Attachments[key] = a->Copy();
            continue;
        }
        // Passing true keeps a region's own width and height. Packed rects are rounded up, and a
        // region may be drawn at another size than its picture, so taking the new size could
        // change the figure.
        skin->m_Attachments[key] = a->GetRemappedClone(packed[static_cast<size_t>(it - sprites.begin())], true);
    }
    outTexture = std::move(texture);
    return skin;
}

// --- timelines ---------------------------------------------------------------------------

int Timeline::KeyAt(float time) const {
    // The result is the last key at or before `time`, or -1 before the first. The loop stops at
    // the first later key, so keys must be in time order. Of keys that share a time the last wins:
    // with times 0, 1, 1, 2 and time 1 the result is 2.
    int k = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time > time) break;
        k = static_cast<int>(i);
    }
    return k;
}

// Before the first key its values hold, and after the last key the last one's do. An empty
// timeline leaves `out` untouched, so the caller has to set it beforehand.
void Timeline::Values(float time, float out[4]) const {
    if (keys.empty()) return;
    int k = KeyAt(time);
    if (k < 0) k = 0;
    const Key& a = keys[static_cast<size_t>(k)];
    // The test on a.time catches a time before the first key, where f would come out negative.
    if (a.stepped || static_cast<size_t>(k) + 1 >= keys.size() || time <= a.time) {
        std::copy_n(a.v, 4, out);
        return;
    }
    const Key& b = keys[static_cast<size_t>(k) + 1];
    // The divisor is above zero even if keys share a time: KeyAt gave the last key at or before
    // `time`, so b lies strictly after a. Keys at 1 with value 10 and at 3 with value 20 give f =
    // 0.25 at time 1.5, hence 12.5.
    const float f = (time - a.time) / (b.time - a.time);
    // Angles are blended as plain numbers too: from 350 to 10 the value passes through 180.
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
}

bool SkeletonClip::Animates(Timeline::Kind kind, int target) const {
    for (auto& t : timelines)
        if (t.kind == kind && t.target == target) return true;
    return false;
}

// --- data --------------------------------------------------------------------------------

int SkeletonData::FindBoneIndex(std::string_view name) const {
    // The stored index is also the bone's position in `bones`, because the reader takes it from
    // the list's size just before adding the bone. Slots work the same way.
    for (auto& b : bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (auto& s : slots)
        if (s.name == name) return s.index;
    return -1;
}

std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view name) const {
    for (auto& s : skins)
        if (s->name() == name) return s;
    return nullptr;
}

// The pointer goes into the `animations` vector, so it is good only while the data lives and that
// vector does not grow.
const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (auto& e : events)
        if (e.name == name) return &e;
    return nullptr;
}

// Mixes have a direction: a time set for walk to run says nothing about run to walk, which gets
// defaultMix unless listed itself.
float SkeletonData::GetMix(std::string_view from, std::string_view to) const {
    auto it = mixes.find({std::string(from), std::string(to)});
    return it == mixes.end() ? defaultMix : it->second;
}

// --- reading -----------------------------------------------------------------------------

class SkeletonDataReader {
public:
    using json = nlohmann::json;
    // Borrowed, and may be null or an empty function; an attachment that names a picture then
    // fails to load.
    const AssetResolver* resolver = nullptr;
    std::string error;
    // Filled in place. After a failure it is left half read, so the caller has to drop it, as
    // FromJson does.
    SkeletonData& d;
    explicit SkeletonDataReader(SkeletonData& data) : d(data) {}

    // Keeps the first message, which is the closest to the cause. Returning false lets a check
    // report and leave in one statement.
    bool Fail(std::string what) {
        if (error.empty()) error = std::move(what);
        return false;
    }
    // A missing key and a value that is not a number both give the fallback; neither is an error.
    static float Num(const json& j, const char* key, float fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<float>() : fallback;
    }
    // Three numbers make an opaque colour. `out` is written only after the whole list has passed.
    static bool ColorOf(const json& j, Color& out) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        for (auto& n : j)
            if (!n.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    std::shared_ptr<Sprite> SpriteOf(const std::string& ref) {
        if (ref.empty() || !resolver || !*resolver) return nullptr;
        // The text before the first colon is the asset kind and the rest its name, so "atlas:a:b"
        // asks for kind atlas and name a:b. Without a colon the kind is sprite.
        auto colon = ref.find(':');
        std::string_view kind = colon == std::string::npos ? "sprite" : std::string_view(ref).substr(0, colon);
        std::string_view n = colon == std::string::npos ? std::string_view(ref) : std::string_view(ref).substr(colon + 1);
        return AssetCast<Sprite>((*resolver)(kind, n));
    }

    // A parent has to stand before its children. That rules out cycles, and a single pass from
    // front to back meets each parent before the bones that hang on it.
    bool Bones(const json& j) {
        if (!j.is_array() || j.empty()) return Fail("skeleton data has bones");
        for (auto& b : j) {
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return Fail("a bone has a name");
            BoneData bd;
            bd.index = static_cast<int>(d.bones.size());
            bd.name = b["name"].get<std::string>();
            if (d.FindBoneIndex(bd.name) >= 0) return Fail("bone " + bd.name + " named twice");
            const auto parent = b.find("parent");
            if (parent != b.end() && !parent->is_string() && !parent->is_null())
                return Fail("bone " + bd.name + ": the parent is a bone's name");
            // An absent, null or empty parent all mean none, which only the first bone may have.
            if (const std::string p = parent != b.end() && parent->is_string() ? parent->get<std::string>() : std::string();
                !p.empty()) {
                bd.parent = d.FindBoneIndex(p);
                if (bd.parent < 0) return Fail("bone " + bd.name + ": parent " + p + " comes before it or not at all");
            } else if (!d.bones.empty()) {
                return Fail("bone " + bd.name + " has no parent; only the first bone is the root");
            }
            bd.x = Num(b, "x", 0);
            bd.y = Num(b, "y", 0);
            bd.rotation = Num(b, "rotation", 0);
            bd.scaleX = Num(b, "scaleX", 1);
            bd.scaleY = Num(b, "scaleY", 1);
            bd.length = Num(b, "length", 0);
            d.bones.push_back(std::move(bd));
        }
        return true;
    }

    // ReadSkeleton passes null for a missing key. Slots, skins, events and animations may be
    // missing; bones may not.
    bool Slots(const json& j) {
        if (j.is_null()) return true;
        if (!j.is_array()) return Fail("\"slots\" is a list");
        for (auto& s : j) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return Fail("a slot has a name");
            SlotData sd;
            sd.index = static_cast<int>(d.slots.size());
            sd.name = s["name"].get<std::string>();
            if (d.FindSlotIndex(sd.name) >= 0) return Fail("slot " + sd.name + " named twice");
            // If "bone" is present but no string, value throws, and FromJson turns that into a
            // refusal.
            sd.bone = d.FindBoneIndex(s.value("bone", std::string()));
            if (sd.bone < 0) return Fail("slot " + sd.name + " has no bone");
            if (s.contains("color") && !ColorOf(s["color"], sd.color)) return Fail("slot " + sd.name + ": bad colour");
            // Only the name can be kept here, since skins are read later. ReadSkeleton checks it
            // against the default skin at the end.
            if (s.contains("attachment") && s["attachment"].is_string()) sd.attachmentName = s["attachment"].get<std::string>();
            d.slots.push_back(std::move(sd));
        }
        return true;
    }

    // Null means failure, with the message already set through Fail, so Skins just passes the
    // failure on.
    std::shared_ptr<Attachment> AttachmentOf(const std::string& name, const json& a) {
        if (!a.is_object()) {
            Fail("attachment " + name + " is an object");
            return nullptr;
        }
        const std::string type = a.value("type", std::string("region"));
        const std::string ref = a.value("sprite", std::string());
        auto sprite = SpriteOf(ref);
        // An attachment may go without a picture, but one that it names has to be found.
        if (!ref.empty() && !sprite) {
            Fail("attachment " + name + ": picture " + ref + " not found");
            return nullptr;
        }
        std::shared_ptr<Attachment> out;
        if (type == "region") {
            auto r = std::make_shared<RegionAttachment>(name, sprite);
            r->x = Num(a, "x", 0);
            r->y = Num(a, "y", 0);
            r->rotation = Num(a, "rotation", 0);
            r->scaleX = Num(a, "scaleX", 1);
            r->scaleY = Num(a, "scaleY", 1);
            // A region without its own size takes the picture's, and without a picture it has size
            // 0.
            r->width = Num(a, "width", sprite ? sprite->rect().width : 0);
            r->height = Num(a, "height", sprite ? sprite->rect().height : 0);
            out = r;
        } else if (type == "mesh") {
            auto m = std::make_shared<MeshAttachment>(name, sprite);
            auto v = a.value("vertices", std::vector<float>());
            auto uv = a.value("uvs", std::vector<float>());
            m->triangles = a.value("triangles", std::vector<int32_t>());
            // The lists are flat, two numbers a vertex: 8 numbers in each make 4 vertices. Equal
            // lengths keep vertices[i] and uvs[i] paired.
            if (v.size() % 2 || v.size() != uv.size() || v.empty()) {
                Fail("mesh " + name + ": vertices and uvs are pairs, as many of each");
                return nullptr;
            }
            for (size_t i = 0; i < v.size(); i += 2) {
                m->vertices.push_back({v[i], v[i + 1]});
                m->uvs.push_back({uv[i], uv[i + 1]});
            }
            if (m->triangles.size() % 3) {
                Fail("mesh " + name + ": triangles come in threes");
                return nullptr;
            }
            // Indices are checked once at load, so code that draws the mesh can use them directly.
            for (int32_t t : m->triangles)
                if (t < 0 || static_cast<size_t>(t) >= m->vertices.size()) {
                    Fail("mesh " + name + ": a triangle names a vertex it does not have");
                    return nullptr;
                }
            out = m;
        } else {
            Fail("attachment " + name + ": unknown type " + type);
            return nullptr;
        }
        if (a.contains("color") && !ColorOf(a["color"], out->color)) {
            Fail("attachment " + name + ": bad colour");
            return nullptr;
        }
        return out;
    }

    // Attachments are grouped under slot names in the JSON but stored by slot index. One bad
    // attachment refuses the whole data, not just its skin.
    bool Skins(const json& j) {
        if (j.is_null()) return true;
        if (!j.is_array()) return Fail("\"skins\" is a list");
        for (auto& s : j) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return Fail("a skin has a name");
            auto skin = std::make_shared<Skin>(s["name"].get<std::string>());
            if (d.FindSkin(skin->name())) return Fail("skin " + skin->name() + " named twice");
            if (auto at = s.find("attachments"); at != s.end()) {
                if (!at->is_object()) return Fail("skin " + skin->name() + ": attachments by slot");
                for (auto it = at->begin(); it != at->end(); ++it) {
                    const int slot = d.FindSlotIndex(it.key());
                    if (slot < 0) return Fail("skin " + skin->name() + ": no slot " + it.key());
                    if (!it->is_object()) return Fail("skin " + skin->name() + ": attachments by name");
                    for (auto a = it->begin(); a != it->end(); ++a) {
                        auto att = AttachmentOf(a.key(), a.value());
                        if (!att) return false;
                        skin->SetAttachment(slot, a.key(), std::move(att));
                    }
                }
            }
            d.skins.push_back(std::move(skin));
        }
        // The default skin first, as lookups expect.
        std::stable_partition(d.skins.begin(), d.skins.end(), [](auto& s) { return s->name() == "default"; });
        return true;
    }

    bool Events(const json& j) {
        if (j.is_null()) return true;
        if (!j.is_array()) return Fail("\"events\" is a list");
        for (auto& e : j) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) return Fail("an event has a name");
            EventData ed;
            ed.name = e["name"].get<std::string>();
            ed.intValue = e.value("int", 0);
            ed.floatValue = e.value("float", 0.0f);
            ed.stringValue = e.value("string", std::string());
            d.events.push_back(std::move(ed));
        }
        return true;
    }

    // [time, n values..., optional "stepped"]
    bool ValueKeys(const json& j, int n, Timeline& t, const std::string& where) {
        // An empty list is refused, so a value timeline has at least one key.
        if (!j.is_array() || j.empty()) return Fail(where + ": keys are a list");
        for (auto& k : j) {
            // With n = 2 a key needs three elements, as in [0.5, 10, 20], and "stepped" may follow
            // as the fourth.
            if (!k.is_array() || k.size() < static_cast<size_t>(n + 1)) return Fail(where + ": a key is [time, values]");
            Timeline::Key key;
            for (int i = 0; i <= n; ++i)
                if (!k[static_cast<size_t>(i)].is_number()) return Fail(where + ": key values are numbers");
            key.time = k[0].get<float>();
            for (int i = 0; i < n; ++i) key.v[i] = k[static_cast<size_t>(i + 1)].get<float>();
            key.stepped = k.size() > static_cast<size_t>(n + 1) && k.back().is_string() && k.back() == "stepped";
            // Equal times are allowed and make a jump, as KeyAt takes the later key from that time
            // on.
            if (!t.keys.empty() && key.time < t.keys.back().time) return Fail(where + ": keys are in time order");
            t.keys.push_back(std::move(key));
        }
        return true;
    }

    bool Animations(const json& j) {
        if (j.is_null()) return true;
        if (!j.is_object()) return Fail("\"animations\" are by name");
        // nlohmann::json keeps object members unique and sorted by key, so clips are stored in
        // name order, not file order, and need no check for doubles.
        for (auto it = j.begin(); it != j.end(); ++it) {
            SkeletonClip clip;
            clip.name = it.key();
            const json& a = it.value();
            if (!a.is_object()) return Fail("animation " + clip.name + " is an object");
            if (auto bones = a.find("bones"); bones != a.end()) {
                if (!bones->is_object()) return Fail("animation " + clip.name + ": bones by name");
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    const int bone = d.FindBoneIndex(b.key());
                    if (bone < 0) return Fail("animation " + clip.name + ": no bone " + b.key());
                    // The number is how many values a key carries after its time: one angle, or an
                    // x and y pair.
                    for (auto [key, kind, n] : {std::tuple{"rotate", Timeline::Kind::Rotate, 1},
                                                std::tuple{"translate", Timeline::Kind::Translate, 2},
                                                std::tuple{"scale", Timeline::Kind::Scale, 2}}) {
                        if (!b->contains(key)) continue;
                        Timeline t;
                        t.kind = kind;
                        t.target = bone;
                        if (!ValueKeys((*b)[key], n, t, "animation " + clip.name + " bone " + b.key())) return false;
                        clip.timelines.push_back(std::move(t));
                    }
                }
            }
            if (auto slots = a.find("slots"); slots != a.end()) {
                if (!slots->is_object()) return Fail("animation " + clip.name + ": slots by name");
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    const int slot = d.FindSlotIndex(s.key());
                    if (slot < 0) return Fail("animation " + clip.name + ": no slot " + s.key());
                    if (s->contains("color")) {
                        Timeline t;
                        t.kind = Timeline::Kind::Color;
                        t.target = slot;
                        if (!ValueKeys((*s)["color"], 4, t, "animation " + clip.name + " slot " + s.key())) return false;
                        clip.timelines.push_back(std::move(t));
                    }
                    if (s->contains("attachment")) {
                        Timeline t;
                        t.kind = Timeline::Kind::Attachment;
                        t.target = slot;
                        // These keys carry names, not numbers, so ValueKeys cannot read them. They
                        // may stand in any time order, which the sort below puts right.
                        for (auto& k : (*s)["attachment"]) {
                            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !(k[1].is_string() || k[1].is_null()))
                                return Fail("animation " + clip.name + " slot " + s.key() + ": a key is [time, name or null]");
                            Timeline::Key key;
                            key.time = k[0].get<float>();
                            // A null key is marked by hasName, which keeps it apart from a key
                            // whose name is empty.
                            key.hasName = k[1].is_string();
                            if (key.hasName) key.name = k[1].get<std::string>();
                            t.keys.push_back(std::move(key));
                        }
                        clip.timelines.push_back(std::move(t));
                    }
                }
            }
            if (auto order = a.find("drawOrder"); order != a.end()) {
                Timeline t;
                t.kind = Timeline::Kind::DrawOrder;
                for (auto& k : *order) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_array())
                        return Fail("animation " + clip.name + ": a draw-order key is [time, [slots]]");
                    Timeline::Key key;
                    key.time = k[0].get<float>();
                    for (auto& n : k[1]) {
                        const int slot = n.is_string() ? d.FindSlotIndex(n.get<std::string>()) : -1;
                        if (slot < 0 || std::find(key.order.begin(), key.order.end(), slot) != key.order.end())
                            return Fail("animation " + clip.name + ": draw order names each slot it has once");
                        key.order.push_back(slot);
                    }
                    // Slots that the key leaves out follow in setup order, so each key holds the
                    // full order. With four slots, a key naming slots 2 and 0 becomes 2, 0, 1, 3.
                    for (auto& sd : d.slots)
                        if (std::find(key.order.begin(), key.order.end(), sd.index) == key.order.end()) key.order.push_back(sd.index);
                    t.keys.push_back(std::move(key));
                }
                clip.timelines.push_back(std::move(t));
            }
            if (auto events = a.find("events"); events != a.end()) {
                Timeline t;
                t.kind = Timeline::Kind::Event;
                for (auto& k : *events) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string() ||
                        !d.FindEvent(k[1].get<std::string>()))
                        return Fail("animation " + clip.name + ": an event key is [time, a declared event]");
                    Timeline::Key key;
                    key.time = k[0].get<float>();
                    key.name = k[1].get<std::string>();
                    key.hasName = true;
                    t.keys.push_back(std::move(key));
                }
                clip.timelines.push_back(std::move(t));
            }
            for (auto& t : clip.timelines) {
                // KeyAt depends on this order. The sort is stable, so two events at the same time
                // stay as the file lists them.
                std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
                if (!t.keys.empty()) clip.duration = std::max(clip.duration, t.keys.back().time);
            }
            // A given duration replaces the computed one, whether longer or shorter: with the last
            // key at 1.2 and "duration" 2 the clip lasts 2.
            clip.duration = Num(a, "duration", clip.duration);
            d.animations.push_back(std::move(clip));
        }
        return true;
    }
};

}  // namespace engine::skeleton

namespace engine {

const std::string& SkeletonDataAsset::StaticClassName() {
    // Built on the first call and kept, so the returned reference stays good.
    static const std::string n = "SkeletonDataAsset";
    return n;
}

namespace {

// The || chain stops at the first part that fails. Checks that need several parts at once, the
// setup attachments and the mixes, come after it.
bool ReadSkeleton(const nlohmann::json& j, skeleton::SkeletonData& d, skeleton::SkeletonDataReader& r) {
    using nlohmann::json;
    using skeleton::SkeletonDataReader;
    if (auto s = j.find("skeleton"); s != j.end() && s->is_object()) {
        d.width = SkeletonDataReader::Num(*s, "width", 0);
        d.height = SkeletonDataReader::Num(*s, "height", 0);
    }
    if (!r.Bones(j.value("bones", json())) || !r.Slots(j.value("slots", json())) || !r.Skins(j.value("skins", json())) ||
        !r.Events(j.value("events", json())) || !r.Animations(j.value("animations", json())))
        return false;
    for (auto& s : d.slots)
        if (!s.attachmentName.empty() && (!d.defaultSkin() || !d.defaultSkin()->GetAttachment(s.index, s.attachmentName)))
            return r.Fail("slot " + s.name + ": setup attachment " + s.attachmentName + " is not in the default skin");
    d.defaultMix = SkeletonDataReader::Num(j, "defaultMix", 0);
    if (auto m = j.find("mixes"); m != j.end() && m->is_array())
        for (auto& e : *m) {
            // Both names have to be known clips. A pair listed twice keeps its last duration.
            const std::string from = e.value("from", std::string()), to = e.value("to", std::string());
            if (!d.FindAnimation(from) || !d.FindAnimation(to)) return r.Fail("a mix names two animations");
            d.mixes[{from, to}] = SkeletonDataReader::Num(e, "duration", 0);
        }
    return true;
}

}  // namespace

// Returns null on failure and then writes `error` if one is given; on success `error` is not
// touched.
std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromJson(std::string name, std::string_view text,
                                                               const AssetResolver* resolver, std::string* error) {
    using nlohmann::json;
    auto data = std::make_shared<skeleton::SkeletonData>();
    skeleton::SkeletonDataReader r(*data);
    r.resolver = resolver;
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is no object and so fails the next check.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    bool ok = j.is_object() || r.Fail("not a JSON object");
    // A field of the wrong JSON type anywhere ("int": "x", "vertices": [null]) refuses the
    // data; nothing the reader meets throws past it.
    try {
        ok = ok && ReadSkeleton(j, *data, r);
    } catch (const json::exception& e) {
        ok = r.Fail(std::string("a field has the wrong type: ") + e.what());
    }
    if (!ok) {
        if (error) *error = "skeleton " + name + ": " + r.error;
        return nullptr;
    }
    // Only data that was read to the end gets here, and the asset takes it over.
    return std::make_shared<SkeletonDataAsset>(std::move(name), std::move(data));
}

// Lists each texture once, in the order of the skins, the default skin's first. Attachments
// without a picture and pictures without a texture are passed over.
std::vector<std::shared_ptr<Texture2D>> SkeletonDataAsset::textures() const {
    std::vector<std::shared_ptr<Texture2D>> out;
    for (auto& skin : m_Data->skins)
        for (auto& e : skin->GetAttachments())
            if (auto& s = e.attachment->sprite(); s && s->texture() &&
                                                  std::find(out.begin(), out.end(), s->texture()) == out.end())
                out.push_back(s->texture());
    return out;
}

}  // namespace engine
