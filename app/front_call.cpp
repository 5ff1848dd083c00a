/*
 * A second start reaches the running copy over a local socket whose path comes from the lock
 * folder. The caller writes the single line "front"; the listener reads exactly that line, closes
 * the connection and runs its callback. Both sides do nothing on an empty path.
 */
#include "app/front_call.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace gw::app {

namespace {

constexpr int kWaitMs = 2000;
const QByteArray kFront = QByteArrayLiteral("front\n");

QString socketName(const std::filesystem::path& socket) {
  return QString::fromStdString(socket.string());
}

}  // namespace

std::filesystem::path frontCallSocket(const std::filesystem::path& folder,
                                      const std::string& name) {
  // An empty folder gives an empty path, which the listener and callRunningCopyToFront both treat
  // as no socket.
  if (folder.empty()) return {};
  return folder / (name + ".front");
}

FrontCallListener::FrontCallListener(const std::filesystem::path& socket,
                                     std::function<void()> bringToFront)
    : server_(new QLocalServer(this)), bringToFront_(std::move(bringToFront)) {
  if (socket.empty()) return;
  // Only the holder of the single-instance lock listens: a socket left by a copy that ended
  // without cleaning up is stale.
  QLocalServer::removeServer(socketName(socket));
  // Only the same user may connect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketName(socket))) return;
  connect(server_, &QLocalServer::newConnection, this, &FrontCallListener::answer);
}

FrontCallListener::~FrontCallListener() {
  server_->close();
}

bool FrontCallListener::listening() const {
  return server_->isListening();
}

void FrontCallListener::answer() {
  while (QLocalSocket* caller = server_->nextPendingConnection()) {
    connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
    connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
      // A line of anything else (or a caller that sends more than it should) is ignored.
      if (caller->bytesAvailable() > kFront.size()) {
        caller->abort();
        return;
      }
      if (!caller->canReadLine()) return;
      const bool front = caller->readLine() == kFront;
      caller->disconnectFromServer();
      if (front && bringToFront_) bringToFront_();
    });
  }
}

bool callRunningCopyToFront(const std::filesystem::path& socket) {
  if (socket.empty()) return false;
  QLocalSocket call;
  call.connectToServer(socketName(socket));
  // Connecting and writing each wait up to two seconds, so a copy that does not answer holds a
  // second start for at most about four seconds.
  if (!call.waitForConnected(kWaitMs)) return false;
  call.write(kFront);
  const bool sent = call.waitForBytesWritten(kWaitMs);
  call.disconnectFromServer();
  return sent;
}

}  // namespace gw::app
