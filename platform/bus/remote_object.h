// An automation object of another program, reached through a connection: every get, put and
// call is one Invoke on the object's path, answered by the program that holds the object.
// Callers cannot tell it from an object of their own process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dispatch.h"

namespace gw::bus {

class Connection;

class RemoteObject : public Dispatch {
 public:
  RemoteObject(std::shared_ptr<Connection> connection, std::string path);
  ~RemoteObject() override;
  RemoteObject(const RemoteObject&) = delete;
  RemoteObject& operator=(const RemoteObject&) = delete;

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override;
  // The call waits as long as the person at the program takes; every other call has the time
  // limit of callTimeout().
  Variant invokeWaitingForPerson(std::string_view member, std::span<Arg> args) override;
  // The class the program reported for the object (part of its path).
  std::string_view className() const override { return className_; }

  const std::string& path() const { return path_; }
  const std::shared_ptr<Connection>& connection() const { return connection_; }
  // The object reached this caller once more (it owes the program one more release).
  void received() { ++received_; }

 private:
  Variant invokeWithin(std::uint64_t timeoutUsec, InvokeKind kind, std::string_view member,
                       std::span<Arg> args, const Variant* value);

  std::shared_ptr<Connection> connection_;
  std::string path_;
  std::string className_;
  std::uint32_t received_ = 1;
};

}  // namespace gw::bus
