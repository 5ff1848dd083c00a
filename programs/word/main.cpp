// gridwell-word: the stand-in word processor as a desktop program. See programUsage().
#include <QApplication>
#include <QSettings>
#include <cstdio>

#include "programs/common/document_fonts.h"
#include "programs/common/quit_on_signal.h"
#include "programs/word/core/program_arguments.h"
#include "programs/word/word_window.h"
#include "widgets/qt_bus_loop.h"

int main(int argc, char** argv) {
  // The command line is checked before the window system is reached, so that --help and
  // mistakes are answered without a display.
  gw::programs::word::ProgramArguments arguments;
  if (auto status = gw::programs::readCommandLine<gw::programs::word::ProgramArguments>(
          argc, argv, "gridwell-word", arguments, gw::programs::word::parseProgramArguments,
          gw::programs::word::programUsage))
    return *status;

  QApplication application(argc, argv);
  // Ended from outside, it ends as when quit: withdrawn from the bus, its socket folder gone.
  gw::programs::quitOnTerminationSignals();
  QApplication::setOrganizationName(QStringLiteral("Gridwell"));
  QApplication::setApplicationName(QStringLiteral("gridwell-word"));
  gw::programs::installDocumentFontSubstitutions();

  QSettings settings;
  gw::programs::word::WordWindow window(&settings);
  window.show();
  if (arguments.text && !window.openFile(QString::fromLocal8Bit(arguments.text->c_str())))
    std::fprintf(stderr, "gridwell-word: %s was not opened\n", arguments.text->c_str());
  if (arguments.select) window.select(arguments.select->first, arguments.select->second);
  // Other programs reach the open document's application by its ProgIDs.
  // A second copy waits behind the first for the ProgID, and says so in its window.
  const auto served = gw::widgets::serveOnSessionBus(
      "gridwell-word", std::string(gw::programs::word::kProgId), arguments.progIds,
      arguments.withoutOwnProgId, [&window](bool waiting) {
        QMetaObject::invokeMethod(&window, [&window, waiting] {
          window.setWaitingBehind(waiting, QString::fromLatin1(gw::programs::word::kProgId.data(),
                                                               gw::programs::word::kProgId.size()));
        });
      });
  return application.exec();
}
