#include "platform/bus/connection.h"

#include <atomic>
#include <cerrno>

#include "platform/bus/protocol.h"

namespace gw::bus {

namespace {

std::atomic<std::uint64_t> nextConnectionId{1};

}  // namespace

Connection::Connection(Setup setup)
    : bus_(std::move(setup.bus)),
      side_(setup.side),
      direct_(setup.direct),
      serve_(setup.serve),
      label_(std::move(setup.label)),
      activeObject_(std::move(setup.activeObject)),
      peerAddress_(std::move(setup.peerAddress)),
      closed_(std::move(setup.closed)),
      owner_(std::this_thread::get_id()),
      id_(nextConnectionId++),
      loop_(EventLoop::forThisThread()),
      exports_(side_ == Side::Program ? kProgramPath : kCallerPath) {}

std::shared_ptr<Connection> Connection::open(Setup setup) {
  std::shared_ptr<Connection> c(new Connection(std::move(setup)));
  if (c->serve_) c->installServing();
  c->loop_->add(c);
  return c;
}

Connection::~Connection() {
  loop_->remove(this);
  // Slots and tracks go before the connection they belong to.
  programSlot_.reset();
  objectSlot_.reset();
  enumeratorSlot_.reset();
  tracks_.clear();
}

bool Connection::tooManyUnsent() const {
  std::uint64_t queued = 0;
  return direct_ && sd_bus_get_n_queued_write(bus_.get(), &queued) >= 0 &&
         queued > kMostUnsentMessages;
}

bool Connection::isOpen() const {
  return bus_ && sd_bus_is_open(bus_.get()) > 0;
}

void Connection::close() {
  if (!bus_) return;
  loop_->remove(this);  // before the socket closes, so that its number is not mistaken later
  sd_bus_close(bus_.get());
  handleClosed();
}

void Connection::handleClosed() {
  if (closedTold_) return;
  closedTold_ = true;
  callerLeft(nullptr);
  tracks_.clear();
  ExportTable gone = std::move(exports_);  // objects may run code as they go: not in our table
  exports_ = ExportTable(gone.root());
  gone.clear();
  if (closed_) closed_();
}

// The loop's view.

int Connection::fd() const {
  return bus_ ? sd_bus_get_fd(bus_.get()) : -1;
}

int Connection::events() {
  if (!bus_ || closedTold_) return -1;
  const int e = sd_bus_get_events(bus_.get());
  if (e < 0) {
    handleClosed();
    return -1;
  }
  return e;
}

std::uint64_t Connection::deadline() {
  if (!bus_ || closedTold_) return kNoDeadline;
  std::uint64_t queued = 0;
  if (sd_bus_get_n_queued_read(bus_.get(), &queued) >= 0 && queued > 0) return 0;
  std::uint64_t at = kNoDeadline;
  if (sd_bus_get_timeout(bus_.get(), &at) < 0) return kNoDeadline;
  return at;
}

void Connection::process() {
  if (!bus_ || closedTold_) return;
  std::shared_ptr<Connection> self = shared_from_this();  // a handler may drop the last owner
  int r = 0;
  while ((r = sd_bus_process(bus_.get(), nullptr)) > 0) {
    if (tooManyUnsent()) {
      close();
      return;
    }
  }
  if (r < 0 && r != -EINTR) {
    // The bytes received cannot be decoded (garbage, a body larger than a message may be, a
    // failed handshake): sd-bus keeps them unread and the socket stays readable, so the loop
    // would wake at once, for ever. Nothing further from this peer can be understood: close.
    close();
    return;
  }
  if (!isOpen()) {
    // Let sd-bus answer what still waits on the closed connection (with errors), then tell.
    while (sd_bus_process(bus_.get(), nullptr) > 0) {
    }
    handleClosed();
  }
}

}  // namespace gw::bus
