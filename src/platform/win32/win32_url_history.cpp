#include "platform/win32/win32_url_history.h"

#include "platform/error.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

// {3C374A40-BAE4-11CF-BF7D-00AA006946EE}
constexpr CLSID kUrlHistory = {
    0x3c374a40, 0xbae4, 0x11cf, {0xbf, 0x7d, 0x00, 0xaa, 0x00, 0x69, 0x46, 0xee}};
// {AFA0DC11-C313-11D0-831A-00C04FD5AE38}
constexpr IID kUrlHistoryStg2 = {
    0xafa0dc11, 0xc313, 0x11d0, {0x83, 0x1a, 0x00, 0xc0, 0x4f, 0xd5, 0xae, 0x38}};

}  // namespace

void Win32UrlHistory::ClearHistory() {
  win32::ComApartment com;
  void* made = nullptr;
  const HRESULT result =
      ::CoCreateInstance(kUrlHistory, nullptr, CLSCTX_INPROC_SERVER, kUrlHistoryStg2, &made);
  if (FAILED(result) || !made) {
    throw Error(win32::SystemMessage(static_cast<unsigned long>(result)));
  }
  win32::ComPtr<IUrlHistoryStg2> store(static_cast<IUrlHistoryStg2*>(made));
  // Its own result is not told, as the store may not clear (Wine's does not).
  store->ClearHistory();
}

}  // namespace platform
