/*
 * Decodes a picture file through the Windows Imaging Component into a ui::Image of 32-bit BGRA
 * pixels. Load keeps COM up only while it runs, makes a factory, opens a decoder on the file,
 * takes its first frame, converts it to 32bpp BGRA and copies the rows out. Each step runs only if
 * the one before it succeeded, so one check at the end turns any failure into an error in the
 * system's own wording. A missing or unnameable file gets a shorter message of its own.
 */
#include "win32ui/win32_pictures.h"

#include <cstdint>

#include "platform/error.h"
#include "win32ui/com_ptr.h"
#include "win32ui/display_text.h"
#include "win32ui/windows_api.h"

// wincodec.h after windows.h.
#include <wincodec.h>

namespace win32ui {

namespace {

// COM for the calling thread while it lives, if the thread has none yet.
class ComUse {
 public:
  // A thread already in COM with the same model gets S_FALSE, which still counts as success and
  // must be paired with CoUninitialize. A thread in another apartment model fails here and is left
  // as it was.
  ComUse() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComUse() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComUse(const ComUse&) = delete;
  ComUse& operator=(const ComUse&) = delete;

 private:
  HRESULT result_;
};

// The system's own words for a failure.
std::string Reason(HRESULT result) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 && text ? std::string(text, length) : std::string();
  if (text) LocalFree(text);
  // Trailing line breaks, spaces and full stops are dropped, so the reason can end the caller's
  // message after its colon.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  // With no system text, the code is shown as eight hex digits after "error 0x".
  if (reason.empty()) {
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(result));
    reason = std::string("error ") + code;
  }
  return reason;
}

bool Missing(HRESULT result) {
  return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ||
         result == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND) ||
         result == HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
}

}  // namespace

ui::Image Win32Pictures::Load(const std::string& path) {
  // Declared before the COM pointers, so they are released before COM is shut down.
  ComUse com;
  ComPtr<IWICImagingFactory> factory;
  HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, factory.putVoid());
  if (FAILED(result)) {
    throw platform::Error("Cannot read the picture \"" + path + "\": " + Reason(result));
  }
  ComPtr<IWICBitmapDecoder> decoder;
  result = factory->CreateDecoderFromFilename(WideText(path).c_str(), nullptr, GENERIC_READ,
                                              WICDecodeMetadataCacheOnDemand, decoder.put());
  if (Missing(result)) throw platform::Error("Cannot open file \"" + path + "\".");
  ComPtr<IWICBitmapFrameDecode> frame;
  if (SUCCEEDED(result)) result = decoder->GetFrame(0, frame.put());
  ComPtr<IWICBitmapSource> converted;
  if (SUCCEEDED(result)) {
    result = WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.put());
  }
  UINT width = 0;
  UINT height = 0;
  if (SUCCEEDED(result)) result = converted->GetSize(&width, &height);
  ui::Image image;
  if (SUCCEEDED(result)) {
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    // Rows from the top, each pixel's bytes blue, green, red, alpha: 0xAARRGGBB as a number.
    result = converted->CopyPixels(nullptr, width * 4,
                                   static_cast<UINT>(image.pixels.size() * sizeof(std::uint32_t)),
                                   reinterpret_cast<BYTE*>(image.pixels.data()));
  }
  if (FAILED(result)) {
    throw platform::Error("Cannot read the picture \"" + path + "\": " + Reason(result));
  }
  return image;
}

}  // namespace win32ui
