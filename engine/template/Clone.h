#pragma once
// Copies of live objects: a new object tree made from one already in the scene
// (often an inactive element kept as the model for a list's rows).
//
//   GameObject* row = engine::Instantiate(itemTemplate, list, "row 3");
//   row->GetComponent<Button>()->onClick ...   // its persistent calls target row's objects
//
// The copy holds every object of the original's subtree (inactive ones too)
// with its name, active flag, tag, layer and transform (a registered transform
// type such as the rect transform, with its fields), and every component whose
// type is registered (TypeRegistry), with its enabled flag and every registered
// field: what a template could have set, not the component's runtime state.
// A Property registered without a getter keeps its default in the copy.
// Object references that point into the subtree point at the copies; those
// outside stay as they are; asset references are shared. Persistent listener
// calls are copied with their targets remapped the same way; runtime listeners
// are not. A component whose type is not registered is left out, with one
// warning per type and copy; references to it read as null in the copy.
//
// As for templates, the tree is built inactive and its fields set; then the
// root is named (`name`, else the original's name with "(Clone)" after it),
// placed under `parent` (the scene root when null) and given the original's
// active flag, so Awake and OnEnable run pre-order, components in order, with
// their fields set, before Instantiate returns. The copy keeps the original's
// local position, rotation and scale (for a rect transform: anchors, pivot,
// anchored position, size) under its new parent; with `worldPositionStays` it
// keeps the original's world position, rotation and scale instead.
//
// A null or destroyed original, or a destroyed parent, logs an error and gives null.
#include <string_view>

namespace engine {

class GameObject;

GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr, std::string_view name = {},
                        bool worldPositionStays = false);

}  // namespace engine
