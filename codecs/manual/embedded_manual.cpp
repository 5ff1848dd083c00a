/*
 * Gives the generated manual data both as a bare compressed block and as a TInsertFile loaded from
 * it.
 */
#include "codecs/manual/embedded_manual.h"

#include "codecs/manual/manual_data.h"

namespace gw::manual {

std::span<const std::uint8_t> embeddedManual() {
  // Skips the four-byte length that readAnyFileData parses.
  return generated::anyFileData().subspan(4);
}

TInsertFile manualInsertFile() {
  TInsertFile insertFile;
  insertFile.setAnyFile(generated::anyFile());
  insertFile.readAnyFileData(generated::anyFileData());
  return insertFile;
}

}  // namespace gw::manual
