#include "app/udp_echo.h"

#include <QNetworkDatagram>

#include <algorithm>

namespace gw::app {

namespace {

// Ports below this one belong to system services (echo 7, chargen 19, ...).
constexpr quint16 kFirstUserPort = 1024;

}  // namespace

bool AnswerBudget::take(std::int64_t nowMs) {
  if (lastMs_ >= 0 && nowMs > lastMs_)
    left_ = std::min<double>(perSecond_, left_ + double(nowMs - lastMs_) * perSecond_ / 1000.0);
  lastMs_ = std::max(lastMs_, nowMs);
  if (left_ < 1) return false;
  left_ -= 1;
  return true;
}

UdpEchoResponder::UdpEchoResponder(QObject* parent) : QObject(parent) {
  clock_.start();
  connect(&socket_, &QUdpSocket::readyRead, this, &UdpEchoResponder::echoPending);
}

bool UdpEchoResponder::listen(quint16 port) {
  // Not shared: a port another program holds must be refused, not silently split with it.
  if (socket_.bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress)) {
    error_.clear();
    return true;
  }
  error_ = QStringLiteral("UDP echo responder: cannot listen on port %1: %2")
               .arg(port)
               .arg(socket_.errorString());
  return false;
}

bool UdpEchoResponder::isListening() const {
  return socket_.state() == QAbstractSocket::BoundState;
}

quint16 UdpEchoResponder::port() const {
  return socket_.localPort();
}

bool UdpEchoResponder::answersSourcePort(quint16 sourcePort) const {
  return sourcePort >= kFirstUserPort && sourcePort != kEchoPort && sourcePort != port();
}

void UdpEchoResponder::echoPending() {
  while (socket_.hasPendingDatagrams()) {
    // Read whole, whatever its size; a datagram not answered is still taken off the socket.
    const QNetworkDatagram datagram = socket_.receiveDatagram();
    if (!datagram.isValid()) break;
    const int source = datagram.senderPort();
    if (source <= 0 || source > 0xFFFF || !answersSourcePort(static_cast<quint16>(source)))
      continue;
    if (!budget_.take(clock_.elapsed())) continue;
    socket_.writeDatagram(datagram.data(), datagram.senderAddress(), static_cast<quint16>(source));
  }
}

}  // namespace gw::app
