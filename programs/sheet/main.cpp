// gridwell-sheet: the stand-in spreadsheet program as a desktop program. See programUsage().
#include <QApplication>
#include <QSettings>
#include <cstdio>

#include "programs/common/document_fonts.h"
#include "programs/common/quit_on_signal.h"
#include "programs/sheet/core/program_arguments.h"
#include "programs/sheet/sheet_window.h"
#include "widgets/qt_bus_loop.h"

int main(int argc, char** argv) {
  // The command line is checked before the window system is reached, so that --help and
  // mistakes are answered without a display.
  gw::programs::sheet::ProgramArguments arguments;
  if (auto status = gw::programs::readCommandLine<gw::programs::sheet::ProgramArguments>(
          argc, argv, "gridwell-sheet", arguments, gw::programs::sheet::parseProgramArguments,
          gw::programs::sheet::programUsage))
    return *status;

  QApplication application(argc, argv);
  // Ended from outside, it ends as when quit: withdrawn from the bus, its socket folder gone.
  gw::programs::quitOnTerminationSignals();
  QApplication::setOrganizationName(QStringLiteral("Gridwell"));
  QApplication::setApplicationName(QStringLiteral("gridwell-sheet"));
  gw::programs::installDocumentFontSubstitutions();

  QSettings settings;
  gw::programs::sheet::SheetWindow window(&settings);
  window.show();
  if (arguments.book && !window.openFile(QString::fromLocal8Bit(arguments.book->c_str())))
    std::fprintf(stderr, "gridwell-sheet: %s was not opened\n", arguments.book->c_str());
  if (arguments.select) window.select(*arguments.select);
  // Other programs reach the open document's application by its ProgIDs.
  // A second copy waits behind the first for the ProgID, and says so in its window.
  const auto served = gw::widgets::serveOnSessionBus(
      "gridwell-sheet", std::string(gw::programs::sheet::kProgId), arguments.progIds,
      arguments.withoutOwnProgId, [&window](bool waiting) {
        QMetaObject::invokeMethod(&window, [&window, waiting] {
          window.setWaitingBehind(waiting,
                                  QString::fromLatin1(gw::programs::sheet::kProgId.data(),
                                                      gw::programs::sheet::kProgId.size()));
        });
      });
  return application.exec();
}
