// What one large Invoke costs the program that receives it: gridwell-standin-server (serving
// a new drawing) on a private session bus, sent one message that is small on the wire but
// many values once decoded. A plain program, for the program's peak memory:
//
//   bus_message_memory arguments N   one Invoke of N positional Empty values (4 bytes each)
//   bus_message_memory elements N    one Invoke whose one argument is an array of N Empty values
//   bus_message_memory nesting N     one Invoke whose argument is an array in an array … N deep
//
// It prints the answer (the program's error text, or that it answered), how long the answer
// took, whether the program answers an ordinary call afterwards, and the program's peak
// resident memory (VmHWM) before and after the message.
#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/bus/bus_names.h"
#include "platform/bus/protocol.h"
#include "tests/support/private_bus.h"

namespace {

using Clock = std::chrono::steady_clock;

// The peak resident memory of process `pid` in kB, from /proc.
long peakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

void must(int r, const char* what) {
  if (r >= 0) return;
  std::fprintf(stderr, "bus_message_memory: %s: %s\n", what, std::strerror(-r));
  std::exit(2);
}

// A direct connection to the program serving AutoCAD.Application, and its object's path.
sd_bus* connectToCad(std::string& objectPath) {
  sd_bus* session = nullptr;
  must(sd_bus_open_user(&session), "open the session bus");
  const std::string name = *gw::bus::busNameOf("AutoCAD.Application");
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  must(sd_bus_call_method(session, name.c_str(), gw::bus::kProgramPath, gw::bus::kProgramInterface,
                          "PeerAddress", &error, &reply, ""),
       "ask for the program's address");
  const char* address = nullptr;
  must(sd_bus_message_read_basic(reply, 's', &address), "read the address");
  sd_bus* direct = nullptr;
  must(sd_bus_new(&direct), "connect");
  must(sd_bus_set_address(direct, address), "connect");
  must(sd_bus_start(direct), "connect");
  sd_bus_message_unref(reply);
  sd_bus_unref(session);
  must(sd_bus_call_method(direct, nullptr, gw::bus::kProgramPath, gw::bus::kProgramInterface,
                          "GetActiveObject", &error, &reply, "s", "AutoCAD.Application"),
       "look up AutoCAD.Application");
  const char* path = nullptr;
  must(sd_bus_message_read_basic(reply, 'o', &path), "read the object path");
  objectPath = path;
  sd_bus_message_unref(reply);
  return direct;
}

void appendEmpty(sd_bus_message* m) {
  const std::uint8_t empty = 0;
  must(sd_bus_message_open_container(m, 'v', "y"), "build the message");
  must(sd_bus_message_append_basic(m, 'y', &empty), "build the message");
  must(sd_bus_message_close_container(m), "build the message");
}

// An array of variants: "(iav)" with its lower bound; `inner` appends the elements.
template <class Inner>
void appendVariantArray(sd_bus_message* m, Inner inner) {
  const std::int32_t lower = 0;
  must(sd_bus_message_open_container(m, 'v', "(iav)"), "build the message");
  must(sd_bus_message_open_container(m, 'r', "iav"), "build the message");
  must(sd_bus_message_append_basic(m, 'i', &lower), "build the message");
  must(sd_bus_message_open_container(m, 'a', "v"), "build the message");
  inner();
  must(sd_bus_message_close_container(m), "build the message");
  must(sd_bus_message_close_container(m), "build the message");
  must(sd_bus_message_close_container(m), "build the message");
}

void appendNested(sd_bus_message* m, long depth) {
  if (depth == 0) return appendEmpty(m);
  appendVariantArray(m, [&] { appendNested(m, depth - 1); });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "arguments" && kind != "elements" && kind != "nesting") {
    std::fprintf(stderr, "usage: bus_message_memory arguments|elements|nesting N\n");
    return 2;
  }
  const long count = std::strtol(argv[2], nullptr, 10);

  gw::testing::PrivateBus bus;
  gw::testing::ChildProgram server({GW_STANDIN_SERVER, "--cad"}, bus.folder());
  if (!gw::testing::waitUntil(
          [] { return gw::testing::nameHasOwner(*gw::bus::busNameOf("AutoCAD.Application")); },
          [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }))
    return 2;
  std::string path;
  sd_bus* direct = connectToCad(path);
  const long before = peakKilobytes(server.pid());

  sd_bus_message* m = nullptr;
  must(sd_bus_message_new_method_call(direct, &m, nullptr, path.c_str(), gw::bus::kObjectInterface,
                                      "Invoke"),
       "build the message");
  must(sd_bus_message_append(m, "sy", "Name", std::uint8_t{2}), "build the message");
  must(sd_bus_message_open_container(m, 'a', "v"), "build the message");
  if (kind == "arguments") {
    for (long i = 0; i < count; ++i) appendEmpty(m);
  } else if (kind == "elements") {
    appendVariantArray(m, [&] {
      for (long i = 0; i < count; ++i) appendEmpty(m);
    });
  } else {
    appendNested(m, count);
  }
  must(sd_bus_message_close_container(m), "build the message");
  must(sd_bus_message_append(m, "a{sv}", 0), "build the message");
  const auto start = Clock::now();
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const int r = sd_bus_call(direct, m, 600'000'000, &error, &reply);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("message: %s %ld\n", kind.c_str(), count);
  if (r < 0)
    std::printf("answer: error after %.2f s: %s\n", seconds,
                error.message ? error.message : std::strerror(-r));
  else
    std::printf("answer: answered after %.2f s\n", seconds);
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(m);

  // An ordinary call afterwards: the program goes on serving.
  reply = nullptr;
  const int ordinary =
      sd_bus_call_method(direct, nullptr, path.c_str(), gw::bus::kObjectInterface, "Invoke", &error,
                         &reply, "syava{sv}", "Version", std::uint8_t{2}, 0, 0);
  std::printf("afterwards: %s\n", ordinary >= 0 ? "the program answers" : "no answer");
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  std::printf("program peak memory: %.1f MB before, %.1f MB after\n",
              static_cast<double>(before) / 1024.0,
              static_cast<double>(peakKilobytes(server.pid())) / 1024.0);
  sd_bus_unref(direct);
  return 0;
}
