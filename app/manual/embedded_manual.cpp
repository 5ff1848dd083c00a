#include "app/manual/embedded_manual.h"

#include "app/manual/manual_data.h"

namespace gw::app::manual {

std::span<const std::uint8_t> embeddedManual() {
  return generated::anyFileData().subspan(4);
}

TInsertFile manualInsertFile() {
  TInsertFile insertFile;
  insertFile.setAnyFile(generated::anyFile());
  insertFile.readAnyFileData(generated::anyFileData());
  return insertFile;
}

}  // namespace gw::app::manual
