// Ending a desktop program from outside (SIGTERM, as a session or a service manager ends it;
// SIGINT and SIGHUP as a terminal does) the way quitting it ends it: the event loop returns, so
// the objects it serves to other programs are withdrawn and its socket folder removed.
#pragma once

namespace gw::programs {

// Installs the handling once the application object exists; the program then ends with status
// 128 + the signal's number. A second signal while the first is being handled (a program too
// busy to return to its loop) ends the program at once.
void quitOnTerminationSignals();

}  // namespace gw::programs
