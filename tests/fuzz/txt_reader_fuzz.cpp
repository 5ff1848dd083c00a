// libFuzzer target: any bytes as a text document opened by the stand-in word processor. Reading
// either gives UTF-8 text, every character as it was, or raises WordFileError.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "standins/word/word_application.h"
#include "standins/word/word_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    std::u16string text = gw::word::plainTextOf(bytes, "f.txt");
    // Text that was read as UTF-8 is the file's bytes (after a byte-order mark).
    const std::string back = gw::utf16ToUtf8(text);
    if (back != (bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes)) std::abort();
    gw::word::Document document;
    document.setText(text);
  } catch (const gw::word::WordFileError&) {
    // not UTF-8 text: a clear error is the answer
  }
  return 0;
}
