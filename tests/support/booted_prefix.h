#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "support/wine_test_support.h"

namespace wine_test {

// A prefix wineboot made, its server ended, and a folder for the program beside it; skipped
// where Wine is not installed.
class BootedPrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    wine = FindWine();
    if (!wine) GTEST_SKIP() << "wine64 is not installed";
    stopper.emplace(*wine, prefix.path());
    ASSERT_TRUE(BootPrefix(*wine, prefix.path())) << "wineboot made no prefix";
  }

  std::optional<WineTools> wine;
  TempFolder prefix;
  TempFolder programFolder;
  std::optional<WineStopper> stopper;
};

}  // namespace wine_test
