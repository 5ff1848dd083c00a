// gridwell: the desktop program. One copy per user runs at a time; a second one ends at once,
// silently, leaving the first as it was.
#include <QTimer>

#include "app/conversion_bindings.h"
#include "app/gridwell_application.h"
#include "app/main_window.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "app/update_window.h"
#include "platform/bus_qt/qt_bus_loop.h"
#include "widgets/qt_tray_shell.h"

int main(int /*argc*/, char** argv) {
  // Checked before anything else starts, so a second copy touches no display either.
  gw::app::SingleInstance instance(gw::app::kSingleInstanceName);
  if (instance.alreadyExisted()) return 0;

  gw::app::GridwellApplication application(argv[0]);
  // The conversions attach to the CAD program, spreadsheet and word processor running on the
  // session bus.
  const auto runningPrograms = gw::busqt::callRunningPrograms();

  gw::app::FormServices services;
  services.conversions = gw::app::programConversions();
  gw::app::TFormTabulix formTabulix(std::move(services));
  gw::app::TFormUpdate formUpdate;  // hidden for the whole run
  gw::app::answerEndOfSession(formTabulix,
                              dynamic_cast<gw::widgets::QtTrayShell*>(formTabulix.trayShell()));

  // The window appears, centred, once the message loop runs.
  QTimer::singleShot(0, &formTabulix, [&formTabulix] { formTabulix.showCentred(); });
  return application.exec();
}
