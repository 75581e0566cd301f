// The 2D editor: the frame of the edit mode and its reset.
#pragma once

void EditMode_Frame();  // cursor to world point, drawing end, zoom keys, render, mouse, keys, walk and turn
void EditMode_Reset();  // end any drawing, join or drag in progress and forget the picked item
