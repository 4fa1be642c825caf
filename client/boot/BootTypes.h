#pragma once
// Registers the start-up components that scenes and templates name: "Zy1Start",
// "SceneController", "SceneLoader", "InternetChecker", "GeneralExe", "RoutineRunner".
// A second call changes nothing.
void RegisterBootTypes();

// Every component and service zy1 registers before its first scene: the sound,
// framework, login, loading, start-up and script ones.
void RegisterClientTypes();
