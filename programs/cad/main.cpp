// gridwell-cad: the stand-in CAD program as a desktop program. See programUsage().
#include <QApplication>
#include <QSettings>
#include <cstdio>

#include "programs/cad/cad_fonts.h"
#include "programs/cad/cad_window.h"
#include "programs/cad/core/program_arguments.h"
#include "programs/common/quit_on_signal.h"
#include "widgets/qt_bus_loop.h"

int main(int argc, char** argv) {
  // The command line is checked before the window system is reached, so that --help and
  // mistakes are answered without a display.
  gw::programs::cad::ProgramArguments arguments;
  if (auto status = gw::programs::readCommandLine<gw::programs::cad::ProgramArguments>(
          argc, argv, "gridwell-cad", arguments, gw::programs::cad::parseProgramArguments,
          gw::programs::cad::programUsage))
    return *status;

  QApplication application(argc, argv);
  // Ended from outside, it ends as when quit: withdrawn from the bus, its socket folder gone.
  gw::programs::quitOnTerminationSignals();
  QApplication::setOrganizationName(QStringLiteral("Gridwell"));
  QApplication::setApplicationName(QStringLiteral("gridwell-cad"));
  gw::programs::cad::installCadFontSubstitutions();
  auto picks = std::make_shared<gw::cad::InteractivePicks>();
  for (const gw::cad::Point3& p : arguments.picks) picks->give(p);
  picks->setMouse(!arguments.noMouse);

  QSettings settings;
  gw::programs::cad::CadWindow window(picks, arguments.cadVersion, &settings);
  window.show();
  if (arguments.drawing && !window.openFile(QString::fromLocal8Bit(arguments.drawing->c_str())))
    std::fprintf(stderr, "gridwell-cad: %s was not opened\n", arguments.drawing->c_str());
  // Other programs reach the open drawing's application by its ProgIDs.
  // A second copy waits behind the first for the ProgID, and says so in its window.
  const auto served = gw::widgets::serveOnSessionBus(
      "gridwell-cad", std::string(gw::programs::cad::kProgId), arguments.progIds,
      arguments.withoutOwnProgId, [&window](bool waiting) {
        QMetaObject::invokeMethod(&window, [&window, waiting] {
          window.setWaitingBehind(waiting, QString::fromLatin1(gw::programs::cad::kProgId.data(),
                                                               gw::programs::cad::kProgId.size()));
        });
      });
  return application.exec();
}
