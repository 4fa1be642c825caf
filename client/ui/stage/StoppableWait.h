#pragma once
// The pausable wait of the staged performance and of every mini-game: frame time
// counts only for frames that follow a yield made while not paused.
//
//   co_await StoppableWaitForSeconds(0.5f, &m_IsPause);
#include "engine/core/Routine.h"

// `paused` is the screen's own flag; the screen owns the routine, so it outlives it.
engine::Routine StoppableWaitForSeconds(float seconds, const bool* paused);
