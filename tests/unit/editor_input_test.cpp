#include <gtest/gtest.h>

#include "editor_support/fake_window.h"
#include "shell/input.h"

TEST(EditorInput, AKeyPressedAndReleasedBetweenTwoFramesIsNeverSeen) {
    Input_Init();
    Input_KeyboardPoll();
    Input_LiveKeySet(KEY_UP, 1);
    Input_LiveKeySet(KEY_UP, 0);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_UP), 0);
    EXPECT_EQ(Input_KeyPressed(KEY_UP), 0);
}
