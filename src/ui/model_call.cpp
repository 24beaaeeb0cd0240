/*
 * Runs model code for a renderer and never lets an exception out: errors go to the current
 * Application's error box, or to standard error when there is no Application or showing the box
 * itself throws.
 */
#include "ui/model_call.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "ui/application.h"

namespace ui {

namespace {

void Report(const std::exception& error) noexcept {
  try {
    if (Application* app = Application::current()) {
      app->showError(error);
      return;
    }
  } catch (...) {
  }
  // Reached when there is no Application or when showing the error failed.
  std::fprintf(stderr, "sparvane: %s\n", error.what());
}

}  // namespace

void CallModel(const std::function<void()>& action) noexcept {
  try {
    action();
  } catch (const std::exception& error) {
    Report(error);
  } catch (...) {
    // An exception of a type not derived from std::exception is reported as "Unknown error".
    Report(std::runtime_error("Unknown error"));
  }
}

}  // namespace ui
