#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "launcher/ProcessStart.h"

bool IsRunnableProgram(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

bool SetCurrentFolder(const std::string& folder, std::string& error) {
  if (chdir(folder.c_str()) == 0) return true;
  error = std::strerror(errno);
  return false;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, std::string& error) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The program's failure to start comes back through a pipe that its exec closes.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  pid_t middle = fork();
  if (middle < 0) {
    error = std::strerror(errno);
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (middle == 0) {
    // A session of its own, and a second fork whose parent ends at once: the
    // viewer belongs to init, so no launcher ever has to reap it.
    setsid();
    pid_t viewer = fork();
    if (viewer == 0) {
      int failure = 0;
      if (chdir(workingFolder.c_str()) != 0) failure = errno;
      else execv(program.c_str(), argv.data());
      if (failure == 0) failure = errno;
      ssize_t written = write(report[1], &failure, sizeof failure);
      (void)written;
      _exit(127);
    }
    int failure = viewer < 0 ? errno : 0;
    if (failure) {
      ssize_t written = write(report[1], &failure, sizeof failure);
      (void)written;
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int failure = 0;
  ssize_t got;
  do {
    got = read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    error = std::strerror(failure);
    return false;
  }
  return true;
}
