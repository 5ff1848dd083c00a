// The bus loop of the GUI thread driven by the Qt event loop, so that a program with a window
// serves automation calls between its other events, and a window whose call waits for another
// program keeps repainting and answering its buttons. Qt here; platform/bus stays Qt-free.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/bus/event_loop.h"
#include "platform/bus/program_server.h"

namespace gw::widgets {

// Watches the loop's descriptor and its next deadline; processes the loop when either comes.
class QtBusLoop : public QObject {
 public:
  explicit QtBusLoop(QObject* parent = nullptr);
  ~QtBusLoop() override;

 private:
  void turn();
  void rearm();

  std::shared_ptr<bus::EventLoop> loop_;
  QSocketNotifier notifier_;
  QTimer timer_;
};

// A program serving its running objects on the session bus from the Qt event loop.
class ServedProgram {
 public:
  explicit ServedProgram(bus::ServerSetup setup);
  bus::ProgramServer& server() { return *server_; }

 private:
  QtBusLoop loop_;
  std::unique_ptr<bus::ProgramServer> server_;
};

// Serves `progId` (registered in this process's running-object table by the program) and the
// further ProgIDs the user gave (--prog-id) under the program's name; with `withoutOwn`
// (--without-own-prog-id) those further ones alone. Where no session bus exists the program
// runs on unreachable, and says so on stderr: nothing is returned then. `waiting` is told at
// once and whenever that changes whether another program holds the first ProgID it answers to
// (this one waits behind it then, and callers reach the other one).
std::unique_ptr<ServedProgram> serveOnSessionBus(
    const std::string& programName, const std::string& progId,
    const std::vector<std::string>& moreProgIds, bool withoutOwn,
    const std::function<void(bool waiting)>& waiting = {});

// While a call of this thread waits for another program, Qt's events are processed (a caller
// with a window: it repaints, and its Cancel button works).
void keepWindowsTurningWhileWaiting();

// A program that calls the others (the desktop program): getActiveObject looks on the session
// bus after this process's own table, the windows keep turning while a call waits, and the
// returned loop (kept for the program's life) tends the connections between runs.
std::unique_ptr<QtBusLoop> callRunningPrograms();

}  // namespace gw::widgets
