#pragma once
// Base of everything the engine destroys: game objects and components.
// An object's life token reads dead as soon as it is destroyed, so Ref<T>
// handles held by routines, callbacks and screens see null at once.
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return m_Life->alive; }
    const std::shared_ptr<detail::Life>& LifeToken() const { return m_Life; }

    // Engine internal: destruction marks objects dead before their callbacks run.
    void EngineMarkDead() { MarkDead(); }

protected:
    void MarkDead() { m_Life->alive = false; }

private:
    std::shared_ptr<detail::Life> m_Life = std::make_shared<detail::Life>();
};

// True for a live object; false for null and for a destroyed one.
inline bool IsValid(const Object* o) { return o && o->IsAlive(); }

}  // namespace engine
