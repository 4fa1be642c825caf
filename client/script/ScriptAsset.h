#pragma once
// The stored form of scripts and of the shared parameter collection: JSON,
// packed by zy-pack from content/statemachine/*.asset and content/novice/*.json
// (class "StateMachine") and content/ui/resources/GlobalParameterCollection.json.
//
//   {"description": "...",
//    "parameters": [{"kind": "IntParameter", "parameterName": "answer", "value": 0}],
//    "states": [
//      {"class": "AnyState", "name": "Any State", "id": "any",
//       "transitions": [{"toState": "end", "conditions": [
//          {"class": "UEvent.OnCustomEvent", "_event": "Skip"}]}]},
//      {"name": "Start", "id": "start", "isDefaultState": true, "position": [0, 0, 150, 30],
//       "actions": [{"class": "SetInt", "parameter": {"reference": "answer"}, "value": 2}],
//       "transitions": [{"toState": "end", "mute": false, "conditions": [...]}]}]}
//
// - A state's "class" is "State" (the default) or "AnyState"; its "id" defaults
//   to its name. "toState" names a state by id (the first of equal ids).
// - Actions and conditions name their class by script name (NodeRegistry.h) and
//   their registered fields by name; "name" and "enabled" are optional.
// - A parameter field holds a parameter object {"kind", "isConstant", "reference",
//   "parameterName", "group", "value"} ("kind" defaults to the field's kind, and
//   "isConstant" to false when "reference" is given, else true) or, for a
//   constant, its value alone ("_event": "Skip"). "reference" "Owner" and "None"
//   mean the runner's object and "not given" (StateMachine::Copy). The any-value
//   and list kinds store no value.
// - Plain fields: enums by number, floats, texts, colours [r, g, b, a], vectors,
//   curves [[time, value, in, out], ...], lists of texts.
// An unknown class, field or kind, or a value of the wrong shape, is logged with
// the asset's name and skipped; only a text that is not a JSON object fails the read.
#include <memory>
#include <string_view>

#include "client/script/GlobalParameterCollection.h"
#include "client/script/StateMachine.h"

namespace StateMachine {

std::shared_ptr<StateMachine> ReadStateMachine(std::string_view assetName, std::string_view json);
std::shared_ptr<GlobalParameterCollection> ReadParameterCollection(std::string_view assetName, std::string_view json);

// Registers the two readers with engine::AssetFactory (ScriptTypes.cpp).
void RegisterScriptAssetReaders();

}  // namespace StateMachine
