// The refusal routine: each refusal reaches the user once with its reason, in a warning box of
// the window layer, or on standard error in a scripted run where nobody answers a box.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_window.h"
#include "shell/app.h"
#include "model/refusal.h"
#include "model/session.h"

TEST(EditorRefusal, ARefusalIsSaidOnceInTheStatusBarWithoutABoxAndInAScriptedRunGoesToStandardError) {
    FakeWindow_Reset();
    Refusal_Clear();
    Refusal_Say("Only sectors that share a wall can be joined.");
    EXPECT_TRUE(FakeWindow_Get()->messages.empty());
    ASSERT_EQ(FakeWindow_Get()->statusMessages.size(), 1u);
    EXPECT_EQ(FakeWindow_Get()->status[STATUS_FIELD_MESSAGE], "Only sectors that share a wall can be joined.");
    EXPECT_EQ(Refusal_LastGet(), "Only sectors that share a wall can be joined.");
    EXPECT_EQ(Refusal_CountGet(), 1);

    Session_UnattendedSet(1);
    testing::internal::CaptureStderr();
    Refusal_Say("There is no room for another sprite.");
    const std::string printed = testing::internal::GetCapturedStderr();
    Session_UnattendedSet(0);
    EXPECT_EQ(printed, "morvane: There is no room for another sprite.\n");
    EXPECT_TRUE(FakeWindow_Get()->messages.empty());
    EXPECT_EQ(Refusal_CountGet(), 2);

    Refusal_Clear();
    EXPECT_EQ(Refusal_LastGet(), "");
    EXPECT_EQ(Refusal_CountGet(), 0);
}
