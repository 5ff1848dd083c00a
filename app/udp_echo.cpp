#include "app/udp_echo.h"

#include <QNetworkDatagram>

namespace gw::app {

UdpEchoResponder::UdpEchoResponder(QObject* parent) : QObject(parent) {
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

void UdpEchoResponder::echoPending() {
  while (socket_.hasPendingDatagrams()) {
    // Read whole, whatever its size.
    const QNetworkDatagram datagram = socket_.receiveDatagram();
    if (!datagram.isValid()) break;
    socket_.writeDatagram(datagram.data(), datagram.senderAddress(),
                          static_cast<quint16>(datagram.senderPort()));
  }
}

}  // namespace gw::app
