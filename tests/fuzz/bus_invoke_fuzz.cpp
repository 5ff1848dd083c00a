// libFuzzer target: any bytes as what a caller sends on a program's private connection after
// the handshake. The program answers what it can decode, closes the connection on what it
// cannot, releases everything it handed out when the caller goes, and never spins.
#include <sys/socket.h>
#include <systemd/sd-id128.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/bus/connection.h"
#include "platform/dispatch.h"
#include "tests/support/bus_wire.h"

namespace {

// The object served: Echo(x) answers x, Child answers another object, anything else Empty.
class FuzzProbe : public gw::Dispatch {
 public:
  gw::Variant invoke(gw::InvokeKind, std::string_view member, std::span<gw::Arg> args,
                     const gw::Variant*) override {
    if (gw::sameMemberName(member, "Echo") && !args.empty())
      return args[0].ref ? *args[0].ref : args[0].value;
    if (gw::sameMemberName(member, "Child")) {
      if (!child_) child_ = std::make_shared<FuzzProbe>();
      return gw::Variant(gw::ObjectRef(child_));
    }
    for (gw::Arg& a : args)
      if (a.ref) *a.ref = gw::Variant(7.5);
    return {};
  }
  std::string_view className() const override { return "Probe"; }

 private:
  std::shared_ptr<FuzzProbe> child_;
};

std::shared_ptr<gw::bus::Connection> serveOn(int fd, const gw::ObjectRef& probe) {
  sd_bus* raw = nullptr;
  if (sd_bus_new(&raw) < 0) std::abort();
  gw::bus::BusHandle bus(raw);
  sd_id128_t id{};
  if (sd_bus_set_fd(raw, fd, fd) < 0 || sd_id128_randomize(&id) < 0 ||
      sd_bus_set_server(raw, 1, id) < 0 || sd_bus_start(raw) < 0)
    std::abort();
  gw::bus::Connection::Setup s;
  s.bus = std::move(bus);
  s.side = gw::bus::Side::Program;
  s.direct = true;
  s.label = "the fuzzing caller";
  s.activeObject = [probe](std::string_view) { return probe; };
  return gw::bus::Connection::open(std::move(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
  const int caller = ends[1];
  auto probe = std::make_shared<FuzzProbe>();
  std::shared_ptr<gw::bus::Connection> connection = serveOn(ends[0], probe);

  std::string sent = gw::testing::clientHandshake();
  sent.append(reinterpret_cast<const char*>(data), size);
  std::size_t written = 0;
  bool shut = false;
  const std::shared_ptr<gw::bus::EventLoop>& loop = gw::bus::EventLoop::forThisThread();
  // Every input ends within a bounded number of wakes: a loop that still wakes after that
  // without the connection having closed is spinning.
  for (int wakes = 0; connection->isOpen(); ++wakes) {
    if (wakes > 500) std::abort();
    if (written < sent.size()) {
      const ssize_t n = send(caller, sent.data() + written, sent.size() - written, MSG_NOSIGNAL);
      if (n > 0) written += static_cast<std::size_t>(n);
    } else if (!shut) {
      shutdown(caller, SHUT_WR);  // the caller goes: the program must close and release
      shut = true;
    }
    char answers[65536];
    while (recv(caller, answers, sizeof answers, MSG_DONTWAIT) > 0) {
    }
    loop->turn(10'000);
  }
  // A closed connection holds no objects of its caller any more.
  if (connection->exports().size() != 0) std::abort();
  connection.reset();
  close(caller);
  return 0;
}
