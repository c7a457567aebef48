#include <windows.h>

#include "gamedata/files/WideText.h"
#include "launcher/CaseFolding.h"

std::string FoldCaseBeyondAscii(const std::string& text) {
  // Lower case of the invariant locale: the same in every user's language.
  const std::wstring wide = WideFromUtf8(text);
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, nullptr, 0);
  if (length <= 0) return FoldAscii(text);
  std::wstring lower(static_cast<size_t>(length), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(), static_cast<int>(wide.size()), lower.data(), length,
                nullptr, nullptr, 0);
  return Utf8FromWide(lower);
}
