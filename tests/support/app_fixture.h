// The whole program without a display: start-up through the scripted window layer with a
// headless GL context, in a fresh working folder holding the demo archive. Each test starts
// the program with the options it needs and the fixture shuts it down.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/fake_window.h"
#include "shell/app.h"
#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "support/tempdir.h"

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeWindow_Reset();
        Fixture_FileWrite(dir.File("demo.grp"), Archive());
    }
    void TearDown() override {
        App_ShutDown();
        FakeWindow_Reset();
    }
    // The demo archive, built once for all tests.
    static const Bytes& Archive() {
        static const Bytes bytes = DemoArchive_Build();
        return bytes;
    }
    // Starts on the demo archive named on the command line, with an optional level.
    int Start(const std::string& map = "") {
        AppOptions options;
        options.grpPath = dir.File("demo.grp");
        options.mapName = map;
        return App_StartUp(options);
    }
    FakeWindow* fake() { return FakeWindow_Get(); }
    ScopedTempDir dir;
};
