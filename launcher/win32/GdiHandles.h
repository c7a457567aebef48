// Owning handles for the GDI and USER objects the launcher makes itself.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

struct GdiObjectRelease {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct IconRelease {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};

using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectRelease>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectRelease>;
using PenHandle = std::unique_ptr<std::remove_pointer_t<HPEN>, GdiObjectRelease>;
using BrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectRelease>;
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconRelease>;

// A memory device context with one object selected into it, both put back on scope exit.
class MemoryDc {
 public:
  MemoryDc() : dc(CreateCompatibleDC(nullptr)) {}
  ~MemoryDc() {
    if (previous) SelectObject(dc, previous);
    if (dc) DeleteDC(dc);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC Get() const { return dc; }
  void Select(HGDIOBJ object) {
    HGDIOBJ old = SelectObject(dc, object);
    if (!previous) previous = old;
  }

 private:
  HDC dc;
  HGDIOBJ previous = nullptr;
};
