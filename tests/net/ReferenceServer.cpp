/*
 * Runs the Python game server as a child process and learns its port from the first line it prints
 * into a pipe. A step that fails in the constructor returns early and leaves the port at 0, while
 * the destructor cleans up according to the process id and folder set so far. The parent closes
 * its write end of the pipe right after the spawn; otherwise a child that dies early would not end
 * the read, which would then run to its time limit.
 */
#include "ReferenceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef KOB_SERVER_SCRIPT
#error "KOB_SERVER_SCRIPT must name server/run_server.py"
#endif

extern char** environ;

namespace nettest {
namespace {

/// The port of "kobserver listening on HOST:PORT", 0 when the line is not it.
int portOfListeningLine(const std::string& line) {
  const std::string prefix = "kobserver listening on ";
  const std::size_t colon = line.rfind(':');
  if (line.compare(0, prefix.size(), prefix) != 0 || colon == std::string::npos) return 0;
  return std::atoi(line.c_str() + colon + 1);
}

/// Reads the server's first line within `limit`; "" when none came.
std::string readFirstLine(int fd, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string line;
  char byte = 0;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
    // One byte at a time, so the read stops exactly at the line's end. If the pipe ends before a
    // newline, the partial line is dropped and the result is "".
    if (read(fd, &byte, 1) != 1) return "";
    if (byte == '\n') return line;
    line += byte;
  }
}

}  // namespace

ReferenceServer::ReferenceServer(const std::string& gameKey, const std::vector<std::string>& options) {
  // mkdtemp() writes the chosen name over the X's, so this must be a writable array. On failure
  // m_folder stays empty and the destructor removes nothing.
  char pattern[] = "/tmp/kobserver.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  m_folder = pattern;

  std::vector<std::string> arguments = {"python3",    KOB_SERVER_SCRIPT,
                                        "--host",     "127.0.0.1",
                                        "--port",     "0",
                                        "--db",       m_folder + "/game.db",
                                        "--game-key", gameKey,
                                        "--quiet",    "--hash-iterations",
                                        "1000",       "--account-fail-limit",
                                        "0",          "--address-fail-limit",
                                        "0",          "--new-account-limit",
                                        "0"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  // posix_spawnp() wants writable pointers closed by a null. They point into `arguments`, which
  // must not change or go away before the spawn.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int output[2];
  if (pipe(output) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  // Standard error goes to a file, so nobody has to drain it while the server runs, and
  // errorOutput() can read it at any time before the folder is removed.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (m_folder + "/stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  if (spawned != 0) {
    close(output[0]);
    return;
  }
  // Set before the port is read, so a server that never prints the expected line is still stopped
  // by the destructor.
  m_pid = pid;
  // The interpreter's start and the database's creation take well under a
  // second; a loaded machine gets thirty.
  m_port = portOfListeningLine(readFirstLine(output[0], std::chrono::seconds(30)));
  close(output[0]);
}

ReferenceServer::~ReferenceServer() {
  // The check is needed: kill() with -1 would signal every process this user may signal.
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    // It closes its database and exits at once; one that hangs is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // With WNOHANG the result is 0 while the child runs. Its id, once it has ended, or an error
    // leaves the loop, and the child is then reaped.
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        break;
      }
      usleep(10000);
    }
  }
  if (!m_folder.empty()) {
    // The error_code overload does not throw for a file that cannot be removed; an exception
    // leaving a destructor would end the test program. The process has ended by now, so nothing
    // writes to the folder any more.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
}

// Gives "" when the file was never created.
std::string ReferenceServer::errorOutput() const {
  std::ifstream in(m_folder + "/stderr.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace nettest
