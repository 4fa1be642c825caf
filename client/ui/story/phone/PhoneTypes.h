#pragma once
// Registers the phone hub's classes (ui_phone and the live tab's two windows) for
// their templates, and fills the live scene's slot that hands the gift window its
// item and channel.
void RegisterPhoneTypes();
