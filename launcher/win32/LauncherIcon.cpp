#include "launcher/win32/LauncherIcon.h"

#include <cstdint>
#include <vector>

namespace {

// Drawn on this colour, which the picture never uses; what keeps it is transparent.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A pen and brush selected for one shape, and deleted after it.
class Paint {
 public:
  Paint(HDC dcIn, COLORREF line, COLORREF fill)
      : dc(dcIn), pen(CreatePen(PS_SOLID, 0, line)), brush(CreateSolidBrush(fill)) {
    oldPen = SelectObject(dc, pen.get());
    oldBrush = SelectObject(dc, brush.get());
  }
  ~Paint() {
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;

 private:
  HDC dc;
  PenHandle pen;
  BrushHandle brush;
  HGDIOBJ oldPen;
  HGDIOBJ oldBrush;
};

// The picture in a 32 x 32 space, whatever the size (the mapping scales it);
// a few flat colours so it reads at 16 x 16 as well.
void DrawPicture(HDC dc, int size) {
  RECT all{0, 0, size, size};
  FillRect(dc, &all, BrushHandle(CreateSolidBrush(kKey)).get());

  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 32, 32, nullptr);
  SetViewportExtEx(dc, size, size, nullptr);
  {
    Paint ground(dc, RGB(0, 64, 0), RGB(0, 160, 0));
    const POINT tile[] = {{16, 12}, {31, 20}, {16, 28}, {1, 20}};
    Polygon(dc, tile, 4);
  }
  {
    Paint walls(dc, RGB(64, 32, 0), RGB(160, 96, 32));
    Rectangle(dc, 11, 11, 22, 21);
  }
  {
    Paint roof(dc, RGB(64, 32, 0), RGB(192, 0, 0));
    const POINT gable[] = {{9, 11}, {16, 4}, {23, 11}};
    Polygon(dc, gable, 3);
  }
  {
    Paint door(dc, RGB(64, 32, 0), RGB(255, 255, 128));
    Rectangle(dc, 15, 14, 18, 21);
  }
  SetMapMode(dc, MM_TEXT);
}

}  // namespace

IconHandle DrawLauncherIcon(int size) {
  if (size <= 0 || size > 256) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!colour || !bits) return nullptr;
  {
    MemoryDc dc;
    if (!dc.Get()) return nullptr;
    dc.Select(colour.get());
    DrawPicture(dc.Get(), size);
    GdiFlush();
  }

  // GDI leaves alpha at zero: set it from the key, and make the matching mask
  // (1 = transparent), whose rows are padded to 16 bits.
  const size_t pixels = static_cast<size_t>(size) * size;
  auto* pixel = static_cast<uint32_t*>(bits);
  const size_t maskStride = (static_cast<size_t>(size) + 15) / 16 * 2;
  std::vector<uint8_t> mask(maskStride * size, 0);
  const uint32_t key = (GetRValue(kKey) << 16) | (GetGValue(kKey) << 8) | GetBValue(kKey);
  for (size_t i = 0; i < pixels; ++i) {
    if ((pixel[i] & 0x00FFFFFF) == key) {
      pixel[i] = 0;
      const size_t row = i / size, column = i % size;
      mask[row * maskStride + column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    } else {
      pixel[i] |= 0xFF000000;
    }
  }
  BitmapHandle maskBitmap(CreateBitmap(size, size, 1, 1, mask.data()));
  if (!maskBitmap) return nullptr;

  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmMask = maskBitmap.get();
  icon.hbmColor = colour.get();
  return IconHandle(CreateIconIndirect(&icon));
}
