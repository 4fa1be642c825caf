#pragma once
// What node classes tell the script authoring tool about themselves: a category
// and description per class; a label, tooltip, default, group and reference rule
// per field; for the reflective actions, the field that names the component or
// member they act on. The run time reads none of it (it uses only the reference
// texts "Owner" and "None" the tool writes); CustomAttributeUtility and
// ReflectionUtility answer the tool.
//
//   Attributes::OnClass(*cls, std::make_shared<InfoAttribute>("Math", "Sum"));
//   Attributes::OnField(*cls, "first", std::make_shared<RequiredFieldAttribute>(DefaultReference::None));
//   CustomAttributeUtility::GetInspectorLabel(cls->FindField("moveSpeed"));   // "Move Speed"
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/script/EngineTools.h"
#include "client/script/Parameters.h"

namespace StateMachine {

class Attribute {
public:
    virtual ~Attribute() = default;
};
using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

class InspectorLabelAttribute : public Attribute {
public:
    explicit InspectorLabelAttribute(std::string l) : label(std::move(l)) {}
    std::string label;
};
// May mark classes and fields alike.
class TooltipAttribute : public Attribute {
public:
    explicit TooltipAttribute(std::string t) : text(std::move(t)) {}
    std::string text;
};
class DefaultValueAttribute : public Attribute {
public:
    explicit DefaultValueAttribute(AnyValue v) : value(std::move(v)) {}
    AnyValue value;
};
class GroupAttribute : public Attribute {
public:
    explicit GroupAttribute(std::string v) : value(std::move(v)) {}
    const std::string& DefaultValue() const { return value; }
    std::string value;
};
class RequiredFieldAttribute : public Attribute {
public:
    explicit RequiredFieldAttribute(DefaultReference reference = DefaultReference::Required, bool constant = true,
                                    bool bindedConstant = true)
        : defaultReference(reference), allowConstant(constant), allowBindedConstant(bindedConstant) {}
    DefaultReference defaultReference;
    bool allowConstant;
    bool allowBindedConstant;
};
class ObjectTypeAttribute : public Attribute {
public:
    explicit ObjectTypeAttribute(EngineTools::Type t) : type(t) {}
    EngineTools::Type type;
};
// The field holds a component type name.
class ComponentInfoAttribute : public Attribute {};
// The engine's mark that keeps a field out of the inspector.
class HideInInspectorAttribute : public Attribute {};

enum class ReflectionType { Fields = 0, Properties = 1, FieldsAndProperties = 2, Methods = 3 };
// The field holds a member name of the type named by the field `referenceField`.
class ReflectionInfoAttribute : public Attribute {
public:
    ReflectionInfoAttribute(std::string field, ReflectionType kind, bool write = true)
        : referenceField(std::move(field)), reflectionType(kind), requiresWrite(write) {}
    std::string referenceField;
    ReflectionType reflectionType;
    bool requiresWrite;
};
// The field receives the value of the member named by `referenceField` of the
// component named by `referenceComponent`.
class ReflectionReturnInfoAttribute : public Attribute {
public:
    ReflectionReturnInfoAttribute(std::string component, std::string field, EngineTools::Type type = {})
        : referenceComponent(std::move(component)), referenceField(std::move(field)), returnType(type) {}
    std::string referenceComponent, referenceField;
    EngineTools::Type returnType;
};
// Class attribute: the tool groups actions and conditions by category.
class InfoAttribute : public Attribute {
public:
    InfoAttribute(std::string c, std::string d, std::string u = {})
        : category(std::move(c)), description(std::move(d)), url(std::move(u)) {}
    std::string category, description, url;
};

// Where classes put their attributes (at registration).
class Attributes {
public:
    static void OnClass(const engine::AssetClass& cls, std::shared_ptr<const Attribute> attribute);
    // Logged and dropped for a field the class does not have.
    static void OnField(const engine::AssetClass& cls, std::string_view field, std::shared_ptr<const Attribute> attribute);
};

class CustomAttributeUtility {
public:
    // The class's attributes and its bases' (read once, cached).
    static const AttributeList& GetCustomAttributes(const engine::AssetClass* cls);
    static const AttributeList& GetCustomAttributes(const engine::AssetField* field);

    static std::string GetTooltip(const engine::AssetObject& object);
    static std::string GetTooltip(const engine::AssetClass* cls);
    static std::string GetTooltip(const AttributeList& attributes);
    static std::string GetTooltip(const engine::AssetField* field);
    // The label attribute's text, else one made from the field name (LabelFromName).
    static std::string GetInspectorLabel(const engine::AssetField* field);
    // Label and tooltip, made once per field.
    static const std::pair<std::string, std::string>& GetInspectorGUIContent(const engine::AssetField* field);
    // The object type attribute's type; none (any engine object) without one.
    static EngineTools::Type GetObjectType(const engine::AssetField* field);
    static const AnyValue* GetDefaultValue(const engine::AssetField* field);
    static const std::string* GetGroup(const engine::AssetField* field);
    static const RequiredFieldAttribute* GetRequiredFieldAttribute(const AttributeList& attributes);
    // Required without a RequiredFieldAttribute, so such a field counts as required.
    static DefaultReference GetDefaultReference(const engine::AssetField* field);
    static bool IsFieldRequired(const engine::AssetField* field);
    static bool IsConstantValueAllowed(const engine::AssetField* field);
    static bool IsBindedConstantValueAllowed(const engine::AssetField* field);
    static bool HideFieldInInspector(const engine::AssetField* field);
    static bool IsComponentInfo(const engine::AssetField* field);
    static const ReflectionInfoAttribute* GetReflectionInfoAttribute(const engine::AssetField* field);
    static bool IsReflectionInfo(const engine::AssetField* field);
    static ReflectionType GetReflectionType(const engine::AssetField* field);
    static bool RequiresWrite(const engine::AssetField* field);  // false without the attribute
    static const ReflectionReturnInfoAttribute* GetReflectionReturnInfoAttribute(const engine::AssetField* field);
    static bool IsReflectionReturnInfo(const engine::AssetField* field);
    static EngineTools::Type GetReflectionReturnType(const engine::AssetField* field);
    // The type named by the text in the node's field `referenceField` (with the
    // engine's prefix when not found as given); none for an empty text or without the attribute.
    static EngineTools::Type GetReflectionReferenceFieldType(const engine::AssetField* field,
                                                             const engine::AssetObject& node);
    // The member named by the node's field `referenceField` on the component named
    // by its field `referenceComponent`: a property of that name first, else a field.
    static const engine::FieldInfo* GetReferenceReturnFieldType(const engine::AssetField* field,
                                                                const engine::AssetObject& node);
    static std::string GetCategory(const engine::AssetClass* cls);
    static std::string GetDescription(const engine::AssetClass* cls);
    static std::string GetInfoUrl(const engine::AssetClass* cls);
    static std::string GetCategory(const engine::AssetObject& o) { return GetCategory(o.assetClass()); }
    static std::string GetDescription(const engine::AssetObject& o) { return GetDescription(o.assetClass()); }
    static std::string GetInfoUrl(const engine::AssetObject& o) { return GetInfoUrl(o.assetClass()); }

    // The first letter upper-cased, then a space before every later upper-case
    // letter (an underscore just before it dropped): moveSpeed "Move Speed",
    // max_Value "Max Value", Char1ID "Char1 I D".
    static std::string LabelFromName(std::string_view name);
};

// Member names for the tool's pickers, from the registries.
class ReflectionUtility {
public:
    // Every registered component type name.
    static std::vector<std::string> GetAllComponentNames();
    // Fields (not properties) of a component type, or the fields of an asset
    // class; the flag and the filter have no effect.
    static std::vector<std::string> GetFieldNames(const EngineTools::Type& type, bool includePrimitive = true,
                                                  const std::vector<EngineTools::Type>& filter = {});
    // Properties of a component type (every registered property can be written).
    static std::vector<std::string> GetPropertyNames(const EngineTools::Type& type, bool includePrimitive = true,
                                                     bool requiresWrite = false,
                                                     const std::vector<EngineTools::Type>& filter = {});
    static std::vector<std::string> GetPropertyAndFieldNames(const EngineTools::Type& type, bool includePrimitive = true,
                                                             bool requiresWrite = false,
                                                             const std::vector<EngineTools::Type>& filter = {});
    // Methods of a component type that take no argument.
    static std::vector<std::string> GetMethodNames(const EngineTools::Type& type);
    // The registered fields (not properties) of a component type, in order.
    static std::vector<const engine::FieldInfo*> GetFields(const EngineTools::Type& type);
    static const engine::FieldInfo* GetField(const EngineTools::Type& type, std::string_view name);
    static const engine::FieldInfo* GetProperty(const EngineTools::Type& type, std::string_view name);
    static bool IsSubclassOf(const EngineTools::Type& type, const EngineTools::Type& base);
};

}  // namespace StateMachine
