#pragma once
// Registers the calendar screen by its template type name ("CalendarUI") and fills
// the registration points it serves: the home screen's page set-up and the daily
// sign-in notice's opener. Once, with the client's other types.
void RegisterCalendarTypes();
