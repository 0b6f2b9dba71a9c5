#pragma once
// Connects the window's text hooks to the game's text fields: the window
// takes text input while a field is focused, and typed text and Backspace
// go to that field.

#include "app/window/window_hooks.h"

namespace ringfall::app {

void ConnectTextFields(WindowHooks& hooks);

}  // namespace ringfall::app
