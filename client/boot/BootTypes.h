#pragma once
// Registers the start-up components that scenes and templates name: "Zy1Start",
// "SceneController", "SceneLoader", "InternetChecker", "GeneralExe", "RoutineRunner".
// A second call changes nothing.
void RegisterBootTypes();
