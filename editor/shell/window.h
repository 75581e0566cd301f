// The window layer: what the program's logic asks of the toolkit. The *_wx.cpp files implement
// it on wxWidgets; tests and the soak driver link a scripted implementation instead, so the
// logic runs without a display.
#pragma once

#include <string>

// Answers of Window_MessageBox.
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

// Kinds of Window_MessageBox.
constexpr int MESSAGE_ERROR = 0;           // error icon, OK
constexpr int MESSAGE_WARNING = 1;         // warning icon, OK
constexpr int MESSAGE_INFO = 2;            // information icon, OK
constexpr int MESSAGE_QUESTION_YNC = 3;    // warning icon, Yes, No, Cancel
constexpr int MESSAGE_QUESTION_YN = 4;     // question icon, Yes, No

int Window_MessageBox(const std::string& text, const std::string& caption, int kind);  // the answer
// Cursor warp in drawing-area pixels; 1 when the pointer really moved there (it may be refused).
int Window_CursorWarp(int x, int y);
