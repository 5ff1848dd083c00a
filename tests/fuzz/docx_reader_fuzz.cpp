// libFuzzer target: any bytes as a DOCX document opened by the stand-in word processor. Reading
// either gives the body's text or raises WordFileError. Input that is no zip archive is the
// document part's XML, put into a package here.
#include <cstdint>
#include <string>

#include "standins/word/word_application.h"
#include "standins/word/word_file.h"
#include "zip_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty() && !gw::fuzz::looksLikeZip(bytes))
    bytes = gw::fuzz::storedZip({{"word/document.xml", bytes}});
  try {
    std::u16string text = gw::word::docxTextOf(bytes, "fuzz.docx");
    gw::word::Document document;
    document.setText(text);
  } catch (const gw::word::WordFileError&) {
    // a damaged or foreign file: a clear error is the answer
  }
  return 0;
}
