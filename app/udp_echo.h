// The UDP echo responder: every datagram that arrives on its port, on any local address, goes
// back unchanged and whole to the address and port it came from. Served by the event loop of
// the thread that owns it (the user-interface thread), so it also answers while a conversion
// pumps messages.
//
// Echoing to whatever source a datagram names lets one forged datagram set two echoes
// answering each other for ever (another copy of this program, or the echo and chargen
// services of ports 7 and 19). So a datagram from the echo port itself, or from a port below
// 1024 (where system services live), gets no answer, and at most kMostAnswersPerSecond
// datagrams are answered in a second; the rest are read and dropped.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUdpSocket>

#include <cstdint>

namespace gw::app {

inline constexpr quint16 kEchoPort = 55564;

// How many answers may go out: a bucket of `perSecond` answers, refilled at that rate.
class AnswerBudget {
 public:
  explicit AnswerBudget(int perSecond) : perSecond_(perSecond), left_(perSecond) {}
  // Takes one answer at `nowMs` (a monotonic clock); false when none is left.
  bool take(std::int64_t nowMs);

 private:
  int perSecond_;
  double left_;
  std::int64_t lastMs_ = -1;
};

class UdpEchoResponder : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMostAnswersPerSecond = 100;

  explicit UdpEchoResponder(QObject* parent = nullptr);

  // Starts listening; port 0 takes any free port. False, with errorText(), when the port cannot
  // be had (for instance because another program uses it).
  bool listen(quint16 port);
  bool isListening() const;
  quint16 port() const;
  const QString& errorText() const { return error_; }

  // Whether a datagram from `sourcePort` may be answered at all (not by the rate).
  bool answersSourcePort(quint16 sourcePort) const;

 private:
  void echoPending();

  QUdpSocket socket_;
  QString error_;
  AnswerBudget budget_{kMostAnswersPerSecond};
  QElapsedTimer clock_;
};

}  // namespace gw::app
