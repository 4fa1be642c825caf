#pragma once
// Registers what data reaches by name of the screen framework, and fills the
// registration points it serves. Call once at start-up, before the first screen
// template loads (it registers the engine's UI and tween types too); a second
// call changes nothing.
//
// Types: "UIManager", "MainMenu", "WindowUI", "WindowCheck", "WindowCheckWithToggle",
// "WindowCheckItem", "WindowScreenHint", "WindowLvUp", "WindowRoll", "HintUI"
// (fields m_TxtTitle, m_TxtContent, m_BtnAdmit, m_OpenTweener, m_CloseTweener), and the
// common widgets' types (RegisterWidgetTypes).
// Slots filled: UINameService::GetUIName and ImageService::SetSprite (loader),
// HintUIService::ShowWithErrorLog (network),
// the SDK callbacks' UIManager_GetUI, UIManager_LoadUI and
// MessageCenter_ShowSystemMessage, and the store core's StoreScreens (SetPlayerListData
// reaches the home screen's player bar when the home screen is there).
void RegisterFrameworkTypes();
