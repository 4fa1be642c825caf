#pragma once
// Registers everything of the script engine that data reaches by name: the
// script asset classes and their readers ("StateMachine",
// "GlobalParameterCollection"), the parameter kinds, every vocabulary of node
// classes (NodeRegistry.h) and the components "StateMachineBehaviour" and
// "AddToParameterCollection". A second call changes nothing.
void RegisterScriptTypes();
