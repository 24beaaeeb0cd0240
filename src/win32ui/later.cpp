/*
 * Defers calls to a later turn of the message loop. RunLater queues a call and posts WM_APP_RUN to
 * a hidden message-only window. That window's procedure takes one call off the queue for each
 * message and runs it through CallModel, so calls run in the order they were queued.
 */
#include "win32ui/later.h"

#include <deque>

#include "ui/model_call.h"
#include "win32ui/windows_api.h"

namespace win32ui {

namespace {

std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

LRESULT CALLBACK LaterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_APP_RUN) return DefWindowProcA(hwnd, msg, wParam, lParam);
  // A message that finds nothing queued returns without running anything.
  if (Queue().empty()) return 0;
  // The call is moved out and popped before it runs, so a call that queues another leaves the
  // queue in order.
  std::function<void()> call = std::move(Queue().front());
  Queue().pop_front();
  ui::CallModel(call);
  return 0;
}

HWND LaterWindow() {
  // The class is registered and the window created once, on the first RunLater.
  static HWND window = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &LaterProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SparvaneLater";
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
  }();
  return window;
}

}  // namespace

void RunLater(std::function<void()> call) {
  Queue().push_back(std::move(call));
  PostMessageA(LaterWindow(), WM_APP_RUN, 0, 0);
}

}  // namespace win32ui
