#pragma once
// Script parameters: every input and output of an action or condition. A
// parameter is a constant (it holds its own value) or refers by name to a
// parameter of its machine, else to one of the shared collection
// (GlobalParameterCollection.h); the text kind looks only in its machine.
//
//   auto p = engine::AssetObject::Create<IntParameter>();
//   p->isConstant = false; p->reference = "answer";    // the machine's "answer"
//   p->SetValue(3);                                    // own value 3, and written through
//   int32_t v = p->Value();                            // read through, converted
//
// Reading converts what the referenced parameter holds to the reader's kind (an
// integer from a float rounds halves to even: 2.5 gives 2, 3.5 gives 4). Writing
// stores the own value first, then writes through: an integer into a float
// parameter as a float, a float into an integer parameter rounded the same way.
// A reference chain longer than kMaxReferenceDepth (a cycle) ends at the own value.
#include <cstdint>
#include <string>

#include "client/script/AnyValue.h"
#include "engine/assets/AssetObject.h"

namespace StateMachine {

class StateMachine;

enum class DefaultReference { None = 0, Owner = 1, Required = 2 };

class NamedParameter : public engine::AssetObject {
public:
    static constexpr int kMaxReferenceDepth = 32;

    bool isConstant = true;
    std::string reference;  // "Owner" and "None" have their meanings in StateMachine::Copy
    std::string group;
    std::string parameterName;
    engine::Ref<StateMachine> stateMachine;
    bool isNone = false;

    bool IsConstant() const { return isConstant; }
    const std::string& Reference() const { return reference; }
    const std::string& Group() const { return group; }
    const std::string& Name() const { return parameterName; }

    // The kind's Value as a value of any kind (references followed).
    AnyValue GetAny() const { return ReadAny(0); }
    // Value := a value of exactly the kind's type (any value for the any-value
    // kind); false, nothing stored, for another kind.
    virtual bool SetAny(const AnyValue& value) = 0;
    // The own stored value, no reference followed.
    virtual AnyValue StoredAny() const = 0;
    // Stores into the own value directly (no write-through); false for another kind.
    virtual bool StoreAny(const AnyValue& value) = 0;

    virtual AnyValue ReadAny(int depth) const = 0;

protected:
    void Awake() override;
    // The referenced parameter: the machine's, else the shared one; null for a
    // constant or when neither has it.
    NamedParameter* Resolve() const;
};

class IntParameter : public NamedParameter {
public:
    int32_t value = 0;
    int32_t Value() const { return Read(0); }
    void SetValue(int32_t v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int depth) const override { return Read(depth); }
    int32_t Read(int depth) const;
};

class FloatParameter : public NamedParameter {
public:
    float value = 0;
    float Value() const { return Read(0); }
    void SetValue(float v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int depth) const override { return Read(depth); }
    float Read(int depth) const;
};

class BoolParameter : public NamedParameter {
public:
    bool value = false;
    bool Value() const;
    void SetValue(bool v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int) const override { return Value(); }
};

class StringParameter : public NamedParameter {
public:
    std::string value;
    // The machine parameter found at the last access while the machine lived.
    mutable engine::Ref<NamedParameter> ref_param;
    std::string Value() const { return Read(0); }
    void SetValue(const std::string& v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int depth) const override { return Read(depth); }
    std::string Read(int depth) const;

private:
    NamedParameter* ResolveInMachine() const;
};

class ColorParameter : public NamedParameter {
public:
    engine::Color value = engine::Color::white();
    engine::Color Value() const;
    void SetValue(engine::Color v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int) const override { return Value(); }
};

class ObjectParameter : public NamedParameter {
public:
    bool fromSceneInstance = false;  // authoring hint
    ObjectValue value;
    ObjectValue Value() const;
    void SetValue(ObjectValue v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int) const override { return Value(); }
};

// Holds a value of any kind. Not a constant: cleared whenever created or loaded.
class SystemObjectParameter : public NamedParameter {
public:
    AnyValue value;
    AnyValue Value() const;
    void SetValue(AnyValue v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int) const override { return Value(); }

protected:
    void Awake() override;
};

class Vector2Parameter : public NamedParameter {
public:
    engine::Vector2 value;
    engine::Vector2 Value() const;
    void SetValue(engine::Vector2 v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int) const override { return Value(); }
};

class Vector3Parameter : public NamedParameter {
public:
    engine::Vector3 value;
    engine::Vector3 Value() const;
    void SetValue(engine::Vector3 v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int) const override { return Value(); }
};

// A list of values. Not a constant: cleared whenever created or loaded. Reading
// a parameter that holds no list makes and keeps an empty one.
class ListParameter : public NamedParameter {
public:
    mutable AnyListPtr value;
    AnyListPtr Value() const;
    void SetValue(AnyListPtr v);
    bool SetAny(const AnyValue& v) override;
    AnyValue StoredAny() const override { return value; }
    bool StoreAny(const AnyValue& v) override;
    AnyValue ReadAny(int) const override { return Value(); }

protected:
    void Awake() override;
};

// Registers the ten kinds and their base with the asset classes (ScriptTypes.cpp).
void RegisterParameterClasses();

}  // namespace StateMachine
