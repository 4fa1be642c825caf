#pragma once
// Stock actions on numbers (namespace Math) and on vectors (the root namespace,
// EngineVector3 and Vector3Math). Single-precision throughout; angles of the
// trigonometric functions in radians, of the angle helpers in degrees.
#include <string>

#include "client/script/stock/StockActions.h"
#include "engine/core/Component.h"

namespace StateMachine::Action {

namespace Math {

// store := Fn(f), for Abs ... Tan and Exp (whose input is named `power`).
template <float (*Fn)(float)>
class Unary : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> f, store;

protected:
    void DoAction() override { Write(store, Fn(Read(f))); }
};
float AbsOf(float v);
float AcosOf(float v);
float AsinOf(float v);
float AtanOf(float v);
float CeilOf(float v);
float CosOf(float v);
float FloorOf(float v);
float SinOf(float v);
float SqrtOf(float v);
float TanOf(float v);
using Abs = Unary<AbsOf>;
using Acos = Unary<AcosOf>;
using Asin = Unary<AsinOf>;
using Atan = Unary<AtanOf>;
using Ceil = Unary<CeilOf>;
using Cos = Unary<CosOf>;
using Floor = Unary<FloorOf>;
using Sin = Unary<SinOf>;
using Sqrt = Unary<SqrtOf>;
using Tan = Unary<TanOf>;

class Exp : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> power, store;

protected:
    void DoAction() override;
};

class CeilToInt : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> f;
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};
class FloorToInt : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> f;
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};
// Halves to the even neighbour.
class RoundToInt : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> value;
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};
// The power of two nearest to value (the higher one on a tie); 0 for values below 1.
class ClosestPowerOfTwo : public EveryFrameAction {
public:
    std::shared_ptr<IntParameter> value, store;

protected:
    void DoAction() override;
};
class Atan2 : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> y, x, store;

protected:
    void DoAction() override;
};
class Pow : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> f, p, store;

protected:
    void DoAction() override;
};

// store := first op second (float division: a zero divisor gives an infinity or NaN).
template <float (*Op)(float, float)>
class Binary : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> first, second, store;

protected:
    void DoAction() override { Write(store, Op(Read(first), Read(second))); }
};
float SumOf(float a, float b);
float DifferenceOf(float a, float b);
float ProductOf(float a, float b);
float QuotientOf(float a, float b);
using Sum = Binary<SumOf>;
using Subtract = Binary<DifferenceOf>;
using Multiply = Binary<ProductOf>;
using Divide = Binary<QuotientOf>;

class Clamp : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> value, min, max, store;

protected:
    void DoAction() override;
};
// The shortest signed difference between two angles in degrees.
class DeltaAngle : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> current, target, store;

protected:
    void DoAction() override;
};
class Approximately : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> a, b;
    std::shared_ptr<BoolParameter> store;

protected:
    void DoAction() override;
};

// Writes a constant once.
template <float (*Value)()>
class ConstantOf : public OnceAction {
public:
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override { Write(store, Value()); }
};
float PiValue();
float Deg2RadValue();
float Rad2DegValue();
float EpsilonValue();
float InfinityValue();
float NegativeInfinityValue();
using PI = ConstantOf<PiValue>;
using Deg2Rad = ConstantOf<Deg2RadValue>;
using Rad2Deg = ConstantOf<Rad2DegValue>;
using Epsilon = ConstantOf<EpsilonValue>;
using Infinity = ConstantOf<InfinityValue>;
using NegativeInfinity = ConstantOf<NegativeInfinityValue>;

// Each frame after entry: store := from + (to - from) * t, t = delta time x speed
// (x 1 without a speed parameter), limited to [0, 1].
class Lerp : public StateAction {
public:
    std::shared_ptr<FloatParameter> from, to, speed, store;
    void OnUpdate() override;
};

// Schedules the registered method `methodName` of the component `behaviour`
// (a behaviour of the engine's type registry) on the object: once after
// `delay` seconds, or first after `delay` and then every `repeatRate` seconds.
class Invoke : public OnceAction {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    std::string behaviour, methodName;
    std::shared_ptr<FloatParameter> delay, repeatRate;

protected:
    bool Begin() override;
    void DoAction() override;

private:
    engine::Behaviour* m_Target = nullptr;
};

}  // namespace Math

// --- vectors -----------------------------------------------------------------

class Add : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> a, b, store;

protected:
    void DoAction() override { Write(store, Read(a) + Read(b)); }
};
class Subtract : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> a, b, store;

protected:
    void DoAction() override { Write(store, Read(a) - Read(b)); }
};
class Multiply : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> vector, store;
    std::shared_ptr<FloatParameter> a;

protected:
    void DoAction() override { Write(store, Read(vector) * Read(a)); }
};
class Normalize : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> vector, store;

protected:
    void DoAction() override { Write(store, Read(vector).normalized()); }
};
class Magnitude : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> vector;
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override { Write(store, Read(vector).magnitude()); }
};
class Distance : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> a, b;
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override { Write(store, engine::Vector3::Distance(Read(a), Read(b))); }
};
// initialPosition plus a random offset in [-range, range] on x and z (and y with setY).
class GetInRange : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> initialPosition, store;
    std::shared_ptr<FloatParameter> range;
    std::shared_ptr<BoolParameter> setY;

protected:
    void DoAction() override;
};

// The unsigned angle between two vectors in degrees (0 when either is zero).
float AngleBetween(engine::Vector3 from, engine::Vector3 to);

namespace EngineVector3 {
class Angle : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> from, to;
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override { Write(store, AngleBetween(Read(from), Read(to))); }
};
// 0 when `to` is zero; else the angle x sign(dot(up, cross(from, to))) x 0.017453292.
class SignAngle : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> from, to, up;
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override;
};
class Construct : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> x, y, z;
    std::shared_ptr<Vector3Parameter> store;

protected:
    void DoAction() override { Write(store, engine::Vector3(Read(x), Read(y), Read(z))); }
};
class GetComponent : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> vector;
    std::shared_ptr<FloatParameter> x, y, z;

protected:
    void DoAction() override;
};
}  // namespace EngineVector3

namespace Vector3Math {
// Each frame after entry: store := from towards to by delta time x smooth, limited to [0, 1].
class Lerp : public StateAction {
public:
    std::shared_ptr<Vector3Parameter> from, to, store;
    std::shared_ptr<FloatParameter> smooth;
    void OnUpdate() override;
};
}  // namespace Vector3Math

}  // namespace StateMachine::Action
