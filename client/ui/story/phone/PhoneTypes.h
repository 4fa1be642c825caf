#pragma once
// Registers the phone hub's classes (ui_phone and the live tab's two windows) for
// their templates.
void RegisterPhoneTypes();
