/*
 * Helpers that let the win32ui tests drive real native windows through the same dispatch path the
 * program's message loop uses. Click and PressKey put their messages on that path and then call
 * Pump, so their effects are in place when they return. Find reports a missing control through
 * gtest, and AccessibleName reads a window's name through the accessibility API inside its own COM
 * initialisation.
 */
#include "win32ui_testing.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include "win32ui/com_ptr.h"
#include "win32ui/control_view.h"
#include "win32ui/keyboard.h"

namespace win32ui_testing {

void Pump() {
  MSG msg{};
  // Bounded: a window that kept asking to be painted would otherwise hold the test.
  for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    win32ui::DispatchWindowMessage(msg);
  }
}

HWND Find(HWND root, const std::string& name) {
  HWND found = win32ui::FindControlWindow(root, name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

RECT PlaceOf(HWND hwnd) {
  RECT place{};
  GetWindowRect(hwnd, &place);
  // A RECT is laid out as two POINTs, so mapping two points turns both screen corners into the
  // parent's client coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

void Click(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // For a client area of 75 by 23 this gives (37, 11).
  const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
  PostMessageA(hwnd, WM_MOUSEMOVE, 0, at);
  PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(hwnd, WM_LBUTTONUP, 0, at);
  Pump();
}

void PressKey(WPARAM key) {
  HWND focus = GetFocus();
  for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    MSG msg{};
    msg.hwnd = focus;
    msg.message = message;
    msg.wParam = key;
    // The low bits hold a repeat count of 1. Key-up also sets bit 30 (the key was down before) and
    // bit 31 (it is being released).
    msg.lParam = message == WM_KEYUP ? (1 | (1u << 30) | (1u << 31)) : 1;
    win32ui::DispatchWindowMessage(msg);
  }
  Pump();
}

std::string AccessibleName(HWND hwnd) {
  // This may return S_FALSE when COM is already set up on the thread, which still counts as
  // success. It may also fail with a changed mode, and then nothing is undone.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::string result = "<no accessible object>";
  {
    win32ui::ComPtr<IAccessible> accessible;
    if (SUCCEEDED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), accessible.putVoid()))) {
      VARIANT self{};
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      BSTR name = nullptr;
      // Once the object is found, the placeholder is dropped, so a window with no name gives an
      // empty string.
      result.clear();
      if (SUCCEEDED(accessible->get_accName(self, &name)) && name) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
        // The length from the sizing call counts the terminating null, so the string holds one
        // character fewer.
        result.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
        WideCharToMultiByte(CP_UTF8, 0, name, -1, result.data(), length, nullptr, nullptr);
        SysFreeString(name);
      }
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

}  // namespace win32ui_testing
