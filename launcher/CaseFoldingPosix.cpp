#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <vector>

#include "launcher/CaseFolding.h"

std::string FoldCaseBeyondAscii(const std::string& text) {
  // Through UTF-16, ICU's own: folding never more than triples a text.
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  std::vector<UChar> wide(text.size() + 1);
  u_strFromUTF8Lenient(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return FoldAscii(text);
  std::vector<UChar> folded(static_cast<size_t>(length) * 3 + 1);
  const int32_t foldedLength = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), wide.data(), length,
                                             U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return FoldAscii(text);
  std::string out(static_cast<size_t>(foldedLength) * 3, '\0');
  int32_t outLength = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLength, folded.data(), foldedLength, &status);
  if (U_FAILURE(status)) return FoldAscii(text);
  out.resize(static_cast<size_t>(outLength));
  return out;
}
