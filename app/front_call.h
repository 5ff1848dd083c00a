// A second start of the program brings the running copy's window to the front: the running copy
// listens on a local socket in the user's lock folder, and a second start says "front" there
// before it ends.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <QObject>

class QLocalServer;

namespace gw::app {

// The socket's place for the lock `name` in `folder`.
std::filesystem::path frontCallSocket(const std::filesystem::path& folder, const std::string& name);

// Listens for second starts while it lives. `bringToFront` runs on the event loop for each.
class FrontCallListener : public QObject {
  Q_OBJECT

 public:
  FrontCallListener(const std::filesystem::path& socket, std::function<void()> bringToFront);
  ~FrontCallListener() override;
  // False when the socket could not be made (a second start then only ends).
  bool listening() const;

 private:
  void answer();

  QLocalServer* server_;
  std::function<void()> bringToFront_;
};

// Asks the running copy listening on `socket` to come to the front; false when none answered.
bool callRunningCopyToFront(const std::filesystem::path& socket);

}  // namespace gw::app
