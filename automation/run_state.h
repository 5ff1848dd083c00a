// Application references and flags shared by the three conversions for the life of the window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/variant.h"

namespace gw::automation {

// The ProgIDs a run attaches by when one is named (gridwell-cli's --cad-progid, ...): then that
// one alone is tried. Empty: the application's own ProgID with its versions, then those of the
// compatible programs in order.
struct NamedProgIds {
  std::string cad;
  std::string spreadsheet;
  std::string wordProcessor;
};

struct RunState {
  NamedProgIds namedProgIds;
  // The ProgIDs the last attach reached the CAD program and the spreadsheet or word processor
  // by; kept after the run, for whoever tells of it.
  std::string cadProgId;
  std::string officeProgId;
  // The references a run obtains; the two application references are released at its end.
  Variant cadApplication;
  Variant cadDocument;
  Variant modelSpace;
  Variant utility;
  Variant excelApplication;
  Variant wordApplication;
  // The CAD application's Version, kept for the run ("14" decides the text anchor rule).
  std::string cadVersion;
  // 1 once Cancel was pressed; cleared when the next run slides the window away.
  std::uint8_t cancelFlag = 0;
  // The entities the runs on this state created in the drawing, counted as each is added: the
  // drawing's own growth also holds what others add to it meanwhile.
  std::int32_t entitiesAdded = 0;
  // Why the last run's pick gave no rectangle, as the CAD program said it ("User aborted the
  // pick", "Another pick is waiting for the user"); empty when it gave one or Cancel ended it.
  std::string pickFailure;
};

// The handler of the three Cancel buttons.
inline void DRBCanExcelClick(RunState& state) {
  state.cancelFlag = 1;
}

}  // namespace gw::automation
