// libFuzzer target: any bytes as an options file. Loading either succeeds or raises
// OptionsFileError; whatever it restored must save into a file that loads without error.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codecs/options_file/options_error.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"

using namespace gw::options_file;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlainControlSet controls;
  controls["CBXBorderThick"].onClick = [](PlainControl&) {};
  try {
    readOptions(controls, std::span(data, size));
  } catch (const OptionsFileError&) {
    // a damaged file: the records before the damage stay applied
  }
  Bytes saved = writeOptions(controls);
  PlainControlSet again;
  try {
    readOptions(again, saved);
  } catch (const OptionsFileError&) {
    std::abort();  // a file we wrote ourselves must load
  }
  return 0;
}
