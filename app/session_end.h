// The end of the desktop session: the window and the tray icon are asked whether it may end and
// both agree at once; nothing is saved. When the program then ends, the tray icon is told the
// session is ending and takes its icon away.
#pragma once

namespace gw::widgets {
class QtTrayShell;
}

namespace gw::app {

class TFormTabulix;

void answerEndOfSession(TFormTabulix& window, widgets::QtTrayShell* trayShell);

}  // namespace gw::app
