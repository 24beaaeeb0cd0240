/*
 * Keeps a chain of Application objects through a file-level pointer and runs user-event handlers
 * so that an exception from the outermost one becomes an error box. Each Application remembers the
 * one current when it was built and puts it back when destroyed. runHandler tracks nesting in
 * handlerDepth_, and ProcessMessages sets it to zero while the pump runs, so handlers delivered
 * from inside a long handler are again treated as outermost and show their own errors.
 */
#include "ui/application.h"

#include "ui/scoped_value.h"

namespace ui {
namespace {

Application* currentApplication = nullptr;

}  // namespace

Application::Application(Dialogs& dialogs, MessagePump& pump, std::string title)
    : dialogs_(dialogs), pump_(pump), title_(std::move(title)), previous_(currentApplication) {
  currentApplication = this;
}

Application::~Application() {
  // Only the current Application restores its predecessor; one destroyed while another is current
  // leaves the pointer alone.
  if (currentApplication == this) currentApplication = previous_;
}

Application* Application::current() {
  return currentApplication;
}

void Application::runHandler(const std::function<void()>& handler) {
  // A nested handler lets its exception pass to the outermost one, which shows it once.
  if (handlerDepth_ > 0) {
    handler();
    return;
  }
  std::string failure;
  bool failed = false;
  {
    // The depth goes back to its old value as this block ends, before any error box is shown.
    ScopedValue depth(handlerDepth_, 1);
    try {
      handler();
    } catch (const std::exception& error) {
      failed = true;
      failure = error.what();
    } catch (...) {
      failed = true;
      failure = "Unknown error";
    }
  }
  if (failed) dialogs_.MessageBox(failure, title_, kErrorFlags);
  // Listeners hear of the end of every outermost handler, whether it failed or not.
  handlerFinished.emit();
}

void Application::showError(const std::exception& error) {
  dialogs_.MessageBox(error.what(), title_, kErrorFlags);
}

void Application::setHint(const std::string& hint) {
  // Setting the same hint again emits nothing.
  if (hint == hint_) return;
  hint_ = hint;
  hintChanged.emit(hint_);
}

void Application::ProcessMessages() {
  ScopedValue depth(handlerDepth_, 0);
  pump_.ProcessMessages();
}

void RunHandler(const std::function<void()>& handler) {
  if (Application* app = Application::current()) {
    app->runHandler(handler);
  } else {
    handler();
  }
}

}  // namespace ui
