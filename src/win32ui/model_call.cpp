/*
 * Runs a model action and reports any exception it throws. The report goes to the current
 * application's error box when there is one, or to the debugger output otherwise.
 */
#include "win32ui/model_call.h"

#include <exception>
#include <stdexcept>

#include "ui/application.h"
#include "win32ui/windows_api.h"

namespace win32ui {

namespace {

void Report(const std::exception& error) noexcept {
  try {
    if (ui::Application* app = ui::Application::current()) {
      app->showError(error);
      return;
    }
  } catch (...) {
  }
  // Reached when there is no application, or when showing the error threw in turn.
  OutputDebugStringA(error.what());
}

}  // namespace

void CallModel(const std::function<void()>& action) noexcept {
  try {
    action();
  } catch (const std::exception& error) {
    Report(error);
  } catch (...) {
    // An exception not derived from std::exception is reported with a generic message.
    Report(std::runtime_error("Unknown error"));
  }
}

}  // namespace win32ui
