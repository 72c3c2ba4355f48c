#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the tests of the MPRIS host run against: a private D-Bus session bus
// (dbus-daemon --session), the fake media player of
// tests/mprishost/fake_player.py on it, and the loopback web server of
// tests/mprishost/art_server.py for pictures. Each is started by its
// constructor and stopped by its destructor.
namespace testsupport {

class SessionBus {
 public:
  SessionBus();
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // The address clients connect to (DBUS_SESSION_BUS_ADDRESS).
  const std::string& Address() const { return address_; }

 private:
  int pid_ = -1;
  std::string address_;
};

class FakePlayer {
 public:
  // Starts the player as org.mpris.MediaPlayer2.<name> on bus and waits
  // until it owns the name.
  FakePlayer(const SessionBus& bus, const std::string& name);
  // Ends the player (it ends when its input closes).
  ~FakePlayer();
  FakePlayer(const FakePlayer&) = delete;
  FakePlayer& operator=(const FakePlayer&) = delete;

  // Sends one command (see the script) and returns the player's answer,
  // which comes after the signals the command causes were sent.
  nlohmann::json Command(const nlohmann::json& command);

  // Shorthands for the commands.
  void Track(const nlohmann::json& metadata) { Command({{"cmd", "track"}, {"metadata", metadata}}); }
  void Status(const std::string& status) { Command({{"cmd", "status"}, {"value", status}}); }
  // The method calls and property sets the player received, oldest first.
  nlohmann::json Calls() { return Command({{"cmd", "log"}})["calls"]; }
  // Gives up the name and ends.
  void Quit();

  const std::string& UniqueName() const { return unique_; }

 private:
  std::string ReadLine(int timeoutMs);

  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffered_;
  std::string unique_;
};

class HttpServer {
 public:
  // Serves the files of root on 127.0.0.1 (see the script for its other
  // paths).
  explicit HttpServer(const std::filesystem::path& root);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // "http://127.0.0.1:PORT/" + path.
  std::string Url(const std::string& path) const;
  // How many requests it answered, besides those for the count.
  int Requests() const;

 private:
  int pid_ = -1;
  int port_ = 0;
};

// Runs a program with an argument vector and extra environment entries
// ("NAME=value") and returns its standard output; the exit status goes to
// status when given.
std::string RunCapture(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       int* status = nullptr);

}  // namespace testsupport
