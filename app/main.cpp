// gridwell: the desktop program. One copy per user runs at a time; a second one brings the
// first one's window to the front and ends at once.
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/conversion_bindings.h"
#include "app/front_call.h"
#include "app/gridwell_application.h"
#include "app/main_window.h"
#include "app/running_programs.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "app/update_window.h"
#ifdef GW_WITH_OFFICE
#include "adapters/office/adapted_office.h"
#include "platform/uno/office_bridge.h"
#endif
#include "widgets/qt_tray_shell.h"

namespace {

constexpr const char* kUsage =
    R"(gridwell: moves tables between a spreadsheet, a CAD drawing and a word-processor
document through the running applications (gridwell-sheet, gridwell-cad, gridwell-word, or
the applications automation finds).

  gridwell [--help]

The window has the three conversion tabs (Excel->ACAD, ACAD->Excel, Word->ACAD) and the
manual. One copy runs per user; a second start brings its window to the front and ends. The option controls are kept in
gridwell.opt: beside the executable when run where it was built, in
$XDG_CONFIG_HOME/gridwell/ (~/.config/gridwell/) when installed.
Batch conversions between files: gridwell-cli --help.
)";

}  // namespace

int main(int argc, char** argv) {
  // Answered before anything starts, without a display. The program takes no other arguments.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  // Checked before anything else starts, so a second copy touches no display either: it asks
  // the running copy to bring its window to the front, and ends.
  const std::filesystem::path lockFolder = gw::app::userLockFolder();
  const std::filesystem::path frontSocket =
      gw::app::frontCallSocket(lockFolder, gw::app::kSingleInstanceName);
  gw::app::SingleInstance instance(gw::app::kSingleInstanceName, lockFolder);
  if (instance.alreadyExisted()) {
    gw::app::callRunningCopyToFront(frontSocket);
    return 0;
  }

  gw::app::GridwellApplication application(argv[0]);
  // The conversions attach to the CAD program, spreadsheet and word processor running on the
  // session bus (on Windows, in the system's table of running objects).
  const auto runningPrograms = gw::app::reachRunningPrograms();
#ifdef GW_WITH_OFFICE
  // … and, after those, to LibreOffice Calc and Writer.
  gw::adapters::office::useAdaptedOfficeBridge();
#endif

  gw::app::FormServices services;
  services.conversions = gw::app::programConversions();
  gw::app::TFormTabulix formTabulix(std::move(services));
  gw::app::TFormUpdate formUpdate;  // hidden for the whole run
  gw::app::answerEndOfSession(formTabulix,
                              dynamic_cast<gw::widgets::QtTrayShell*>(formTabulix.trayShell()));

  gw::app::FrontCallListener secondStarts(frontSocket,
                                          [&formTabulix] { formTabulix.RestoreClick(); });

  // The window appears, centred, once the message loop runs.
  QTimer::singleShot(0, &formTabulix, [&formTabulix] { formTabulix.showCentred(); });
  const int status = application.exec();
#ifdef GW_WITH_OFFICE
  gw::uno::leaveIfOfficeReached(status);
#endif
  return status;
}
