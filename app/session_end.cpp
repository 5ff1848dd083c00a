/*
 * Hooks the session manager's signals: commitDataRequest asks the window and the tray icon whether
 * the session may end and cancels it if either says no; aboutToQuit tells the tray icon the
 * session is ending, but only when the last request was agreed to.
 */
#include "app/session_end.h"

#include <memory>

#include <QGuiApplication>
#include <QSessionManager>

#include "app/main_window.h"
#include "widgets/qt_tray_shell.h"

namespace gw::app {

void answerEndOfSession(TFormTabulix& window, widgets::QtTrayShell* trayShell) {
  // Shared by both lambdas so the answer outlives this function.
  auto asked = std::make_shared<bool>(false);
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                   [&window, trayShell, asked](QSessionManager& manager) {
                     bool yes = window.WMQueryEndSession();
                     if (trayShell != nullptr)
                       yes = trayShell->sendToAll(widgets::WM_QUERYENDSESSION, 0, 0) != 0 && yes;
                     if (!yes) manager.cancel();
                     *asked = yes;
                   });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [trayShell, asked] {
    if (*asked && trayShell != nullptr) trayShell->sendToAll(widgets::WM_ENDSESSION, 1, 0);
  });
}

}  // namespace gw::app
