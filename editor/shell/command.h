// The command dispatcher of the menu and the accelerators, and the menu's check marks.
// Command numbers are in shell/tables.h.
#pragma once

void Command_Dispatch(int command);  // carry out the command (unknown numbers do nothing), then the check marks
void Command_MenuStateUpdate();          // check marks from the current state (also after an info window closes)

// Undo and Redo. Each first ends a join or drag in progress (EditMode_Reset: their indices need
// not survive), then crosses one step (Step_Undo, Step_Redo: the info windows show the restored
// records) and greys the menu's Undo and Redo as they now apply. Nothing happens when there is
// nothing to undo or redo. While a drawing is open, Undo takes back its last point and nothing
// else, and Redo is refused.
void Command_Undo();
void Command_Redo();
void Command_HistoryMenuUpdate();  // Undo and Redo greyed when there is nothing to undo or redo
