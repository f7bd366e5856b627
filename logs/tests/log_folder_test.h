#pragma once
// What the logs' tests share: this test program's folder as the run folder, with the settings
// template and empty logs, and a count label; all removed again after each test.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "logs/activity_log.h"

class LogFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    [[nodiscard]] std::string Label() const;

    HWND label_ = nullptr;
    // The count shown on `label_`.
    ActionCount count_;
};
