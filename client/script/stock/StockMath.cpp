/*
 * Computes the number and vector actions of scripts and schedules delayed method calls. Most
 * actions read their inputs, calculate and write store in one DoAction; the small free functions
 * at the top are plugged into the header's Unary, Binary and ConstantOf templates. The two Lerp
 * classes work from OnUpdate instead and scale their step by the frame time. Math::Invoke needs
 * its steps in order: Begin finds the target component, then DoAction looks up the method and
 * hands it to Schedule. RegisterStockMathActions binds the classes to script names.
 */
#include "client/script/stock/StockMath.h"

#include <cmath>
#include <limits>

#include "client/script/Attributes.h"
#include "client/script/EngineTools.h"
#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

namespace StateMachine::Action {

namespace Math {

float AbsOf(float v) { return std::fabs(v); }
// An input outside [-1, 1] gives NaN, as it does for asin.
float AcosOf(float v) { return std::acos(v); }
float AsinOf(float v) { return std::asin(v); }
float AtanOf(float v) { return std::atan(v); }
float CeilOf(float v) { return std::ceil(v); }
float CosOf(float v) { return std::cos(v); }
float FloorOf(float v) { return std::floor(v); }
float SinOf(float v) { return std::sin(v); }
// A negative input gives NaN, which is written to store like any other result.
float SqrtOf(float v) { return std::sqrt(v); }
float TanOf(float v) { return std::tan(v); }
float SumOf(float a, float b) { return a + b; }
float DifferenceOf(float a, float b) { return a - b; }
float ProductOf(float a, float b) { return a * b; }
float QuotientOf(float a, float b) { return a / b; }
float PiValue() { return 3.1415927f; }
float Deg2RadValue() { return 0.017453292f; }
float Rad2DegValue() { return 57.29578f; }
float EpsilonValue() { return engine::Mathf::Epsilon; }
float InfinityValue() { return std::numeric_limits<float>::infinity(); }
float NegativeInfinityValue() { return -std::numeric_limits<float>::infinity(); }

namespace {
// Float to integer without undefined behaviour: limited to the range, NaN as 0.
int32_t ToInt32(float v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // The bound is 2^31, which a float holds exactly; INT32_MAX itself would round up to it. So
    // 3e9 gives INT32_MAX, and whatever passes both tests fits the cast.
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}
}  // namespace

void Exp::DoAction() { Write(store, std::exp(Read(power))); }
void CeilToInt::DoAction() { Write(store, ToInt32(std::ceil(Read(f)))); }
// The floor comes before the conversion, because a cast alone cuts towards zero: -1.5 gives -2
// here, not -1.
void FloorToInt::DoAction() { Write(store, ToInt32(std::floor(Read(f)))); }
void RoundToInt::DoAction() { Write(store, RoundToEvenInt(Read(value))); }

// Finds the smallest power of two not below the value and compares it with the one before. For 5
// these are 8 and 4, with distances 3 and 1, so 4 is stored; for 6 both distances are 2 and the
// strict comparison picks 8.
void ClosestPowerOfTwo::DoAction() {
    const int32_t v = Read(value);
    if (v < 1) {
        Write(store, 0);
        return;
    }
    // 64 bits wide, because for a value above 2^30 the loop reaches 2^31, which int32_t can't
    // hold.
    int64_t next = 1;
    while (next < v) next <<= 1;
    const int64_t prev = next > 1 ? next >> 1 : 1;
    const int64_t best = (v - prev < next - v) ? prev : next;
    // Limited to 2^30, the largest power of two in an int32_t: 2000000000 is nearer to 2^31 but
    // stores 1073741824.
    Write(store, static_cast<int32_t>(std::min<int64_t>(best, int64_t{1} << 30)));
}

// The argument order is y, then x; the signs of both pick the quadrant, and the result is in
// radians.
void Atan2::DoAction() { Write(store, std::atan2(Read(y), Read(x))); }
void Pow::DoAction() { Write(store, std::pow(Read(f), Read(p))); }
void Clamp::DoAction() { Write(store, engine::Mathf::Clamp(Read(value), Read(min), Read(max))); }

void DeltaAngle::DoAction() {
    // Wraps the difference into one turn, then takes the short way round. From 350 to 10 the
    // difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20. Exactly 180
    // stays positive.
    float d = engine::Mathf::Repeat(Read(target) - Read(current), 360.0f);
    if (d > 180.0f) d -= 360.0f;
    Write(store, d);
}

void Approximately::DoAction() { Write(store, engine::Mathf::Approximately(Read(a), Read(b))); }

void Lerp::OnUpdate() {
    // Tested here instead of through Read, so that an absent or none speed counts as 1.
    const float factor = speed && !speed->isNone ? speed->Value() : 1.0f;
    // Limiting t keeps a long frame from overshooting the target. With a frame of 0.02 s and speed
    // 5, t is 0.1, so going from 0 to 10 stores 1. Nothing accumulates in the action: the value
    // advances over frames only if from changes, for example by sharing its variable with store.
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * factor);
    const float a = Read(from), b = Read(to);
    Write(store, a + (b - a) * t);
}

// Resolves the target for DoAction and clears the one from an earlier run first. It returns false
// if the object, the component type or a matching behaviour is missing.
bool Invoke::Begin() {
    m_Target = nullptr;
    engine::GameObject* go = GameObjectOf(sceneObject);
    const engine::TypeInfo* type = EngineTools::GetType(behaviour).component;
    if (!go || !type) return false;
    // The first match wins. A component of the right type that isn't an engine::Behaviour is
    // passed over, because the delayed call is made on a Behaviour.
    for (auto& c : go->components())
        if (type->Is(c.get()))
            if ((m_Target = dynamic_cast<engine::Behaviour*>(c.get()))) break;
    return m_Target != nullptr;
}

namespace {
// Runs `call` after `delay` seconds and then, with a rate above 0, every `rate`
// seconds, as delayed calls of `target` named `name` (they end with it).
void Schedule(engine::Behaviour* target, const std::string& name, float delay, float rate,
              std::function<void()> call) {
    // A rate of zero or less means a single call.
    if (rate <= 0) {
        target->Invoke(name, delay, std::move(call));
        return;
    }
    // The function must reschedule itself, so it lives on the heap and refers to itself weakly; a
    // strong reference to itself would be a cycle that is never freed. The pending delayed call
    // holds the strong one. With delay 2 and rate 0.5 the calls are due after about 2, 2.5 and 3
    // seconds.
    auto repeat = std::make_shared<std::function<void()>>();
    engine::Ref<engine::Behaviour> ref(target);
    *repeat = [ref, name, rate, call = std::move(call), weak = std::weak_ptr<std::function<void()>>(repeat)]() {
        call();
        // Looked up after the call, since the call may destroy the target; the chain then ends
        // because nothing new is scheduled.
        engine::Behaviour* b = ref.get();
        auto self = weak.lock();
        if (b && self) b->Invoke(name, rate, [self] { (*self)(); });
    };
    // The first call holds the chain; each call schedules the next with itself.
    target->Invoke(name, delay, [repeat] { (*repeat)(); });
}
}  // namespace

// Relies on m_Target as set by Begin. A method name the type doesn't register is reported as a
// warning and nothing is scheduled.
void Invoke::DoAction() {
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(m_Target);
    const engine::MethodInfo* method = type ? type->FindMethod(methodName) : nullptr;
    if (!method) {
        engine::Debug::LogWarning(engine::Format("Math.Invoke: {0} has no registered method {1}", behaviour, methodName));
        return;
    }
    // The scheduled call keeps its own reference, not m_Target, which a later Begin may change. If
    // the component is gone when the call is due, nothing is invoked.
    engine::Ref<engine::Component> target(m_Target);
    // Delay and rate are read now, so later changes to these parameters don't affect a schedule
    // already made.
    Schedule(m_Target, methodName, Read(delay), Read(repeatRate), [target, method] {
        if (engine::Component* c = target.get()) method->invoke(*c, engine::CallArg{});
    });
}

}  // namespace Math

// --- vectors -----------------------------------------------------------------

float AngleBetween(engine::Vector3 from, engine::Vector3 to) {
    // Multiplying the squared lengths first gives the product of both lengths with one square
    // root.
    const float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Also catches vectors too short to divide by, not just zero ones.
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would give NaN.
    // For (1,0,0) and (0,1,0) the cosine is 0 and the result 90.
    const float c = engine::Mathf::Clamp(engine::Vector3::Dot(from, to) / d, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

// The offsets are drawn separately for each axis, so the point lies in a box around the start, not
// in a sphere. Every run draws a new point, and y uses a random number only with setY.
void GetInRange::DoAction() {
    const float r = Read(range);
    engine::Vector3 p = Read(initialPosition);
    p.x += engine::Random::Range(-r, r);
    if (Read(setY)) p.y += engine::Random::Range(-r, r);
    p.z += engine::Random::Range(-r, r);
    Write(store, p);
}

namespace EngineVector3 {
void SignAngle::DoAction() {
    const engine::Vector3 f = Read(from), t = Read(to);
    if (t == engine::Vector3::zero()) {
        Write(store, 0.0f);
        return;
    }
    // The sign tells on which side of from the vector to lies, seen along up. From (1,0,0) to
    // (0,1,0) with up (0,0,1), the cross product is (0,0,1) and the sign is positive, so 90
    // degrees are stored as about 1.5708 radians; with up reversed the result is negative.
    const float sign = engine::Mathf::Sign(engine::Vector3::Dot(Read(up), engine::Vector3::Cross(f, t)));
    Write(store, AngleBetween(f, t) * sign * 0.017453292f);
}

void GetComponent::DoAction() {
    const engine::Vector3 v = Read(vector);
    Write(x, v.x);
    Write(y, v.y);
    Write(z, v.z);
}
}  // namespace EngineVector3

void Vector3Math::Lerp::OnUpdate() {
    // Unlike Math::Lerp, smooth has no fallback of 1 here; its value is used as Read returns it.
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * Read(smooth));
    Write(store, engine::Vector3::Lerp(Read(from), Read(to), t));
}

// --- registration ------------------------------------------------------------

void RegisterStockMathActions() {
    using namespace Math;
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Abs, "Math.Abs", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Acos, "Math.Acos", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Asin, "Math.Asin", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Atan, "Math.Atan", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Ceil, "Math.Ceil", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Cos, "Math.Cos", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Floor, "Math.Floor", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Sin, "Math.Sin", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Sqrt, "Math.Sqrt", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Tan, "Math.Tan", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Exp, "Math.Exp", power, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, CeilToInt, "Math.CeilToInt", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, FloorToInt, "Math.FloorToInt", f, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, RoundToInt, "Math.RoundToInt", value, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, ClosestPowerOfTwo, "Math.ClosestPowerOfTwo", value, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Atan2, "Math.Atan2", y, x, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Pow, "Math.Pow", f, p, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Sum, "Math.Sum", first, second, store);
    // Qualified because Subtract and Multiply also exist as vector actions in the enclosing
    // namespace, and the using directive above would make the bare names ambiguous.
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Math::Subtract, "Math.Subtract", first, second, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Math::Multiply, "Math.Multiply", first, second, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Divide, "Math.Divide", first, second, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Clamp, "Math.Clamp", value, min, max, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, DeltaAngle, "Math.DeltaAngle", current, target, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Approximately, "Math.Approximately", a, b, store);
    ZY_SCRIPT_ACTION_OF(OnceAction, PI, "Math.PI", store);
    ZY_SCRIPT_ACTION_OF(OnceAction, Deg2Rad, "Math.Deg2Rad", store);
    ZY_SCRIPT_ACTION_OF(OnceAction, Rad2Deg, "Math.Rad2Deg", store);
    ZY_SCRIPT_ACTION_OF(OnceAction, Epsilon, "Math.Epsilon", store);
    ZY_SCRIPT_ACTION_OF(OnceAction, Infinity, "Math.Infinity", store);
    ZY_SCRIPT_ACTION_OF(OnceAction, NegativeInfinity, "Math.NegativeInfinity", store);
    // Lerp derives directly from StateAction, so it is registered without a base class argument.
    ZY_SCRIPT_ACTION(Math::Lerp, "Math.Lerp", from, to, speed, store);
    auto& invoke =
        ZY_SCRIPT_ACTION_OF(OnceAction, Math::Invoke, "Math.Invoke", sceneObject, behaviour, methodName, delay, repeatRate);
    Attributes::OnField(invoke, "behaviour", std::make_shared<ComponentInfoAttribute>());
    // The method attribute refers to the behaviour field by its name as a string, so renaming that
    // field means changing it here too.
    Attributes::OnField(invoke, "methodName",
                        std::make_shared<ReflectionInfoAttribute>("behaviour", ReflectionType::Methods, false));

    // The vector versions carry no Math prefix in their script names, which keeps Subtract and
    // Math.Subtract apart.
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Action::Add, "Add", a, b, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Action::Subtract, "Subtract", a, b, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Action::Multiply, "Multiply", vector, a, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Normalize, "Normalize", vector, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Magnitude, "Magnitude", vector, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Distance, "Distance", a, b, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetInRange, "GetInRange", initialPosition, range, setY, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, EngineVector3::Angle, "EngineVector3.Angle", from, to, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, EngineVector3::SignAngle, "EngineVector3.SignAngle", from, to, up, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, EngineVector3::Construct, "EngineVector3.Construct", x, y, z, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, EngineVector3::GetComponent, "EngineVector3.GetComponent", vector, x, y, z);
    ZY_SCRIPT_ACTION(Vector3Math::Lerp, "Vector3Math.Lerp", from, to, smooth, store);
}

}  // namespace StateMachine::Action
