// The UDP echo responder: every datagram that arrives on its port, on any local address, goes
// back unchanged and whole to the address and port it came from. Served by the event loop of
// the thread that owns it (the user-interface thread), so it also answers while a conversion
// pumps messages.
#pragma once

#include <QObject>
#include <QString>
#include <QUdpSocket>

namespace gw::app {

inline constexpr quint16 kEchoPort = 55564;

class UdpEchoResponder : public QObject {
  Q_OBJECT

 public:
  explicit UdpEchoResponder(QObject* parent = nullptr);

  // Starts listening; port 0 takes any free port. False, with errorText(), when the port cannot
  // be had (for instance because another program uses it).
  bool listen(quint16 port);
  bool isListening() const;
  quint16 port() const;
  const QString& errorText() const { return error_; }

 private:
  void echoPending();

  QUdpSocket socket_;
  QString error_;
};

}  // namespace gw::app
