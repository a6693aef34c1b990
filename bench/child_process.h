#pragma once
// Benchmark programs started as children: their stdout is read back as
// "key value" lines once they have ended.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

extern char** environ;

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of its stdout
};

// Starts args[0] with this process's environment, plus (or overridden by) the
// "NAME=value" entries of env.
inline Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) {
    bool overridden = false;
    for (const std::string& o : env)
      overridden |= !std::strncmp(*e, o.c_str(), o.find('=') + 1);
    if (!overridden) envp.push_back(*e);
  }
  for (const std::string& o : env) envp.push_back(const_cast<char*>(o.c_str()));
  envp.push_back(nullptr);
  Child c;
  const int err = posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (err != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(err));
    std::exit(1);
  }
  c.out = fds[0];
  return c;
}

// Waits for the child and returns the "key value" lines it printed, which
// must include every one of keys; exits the benchmark if it failed.
inline std::map<std::string, long long> Finish(const Child& c, const std::string& what,
                                               std::initializer_list<const char*> keys) {
  std::string text;
  char buf[512];
  ssize_t n;
  while ((n = read(c.out, buf, sizeof buf)) > 0) text.append(buf, std::size_t(n));
  close(c.out);
  int status = 0;
  waitpid(c.pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", what.c_str(), status);
    std::exit(1);
  }
  std::map<std::string, long long> values;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    const std::size_t space = line.find(' ');
    if (space != std::string::npos) values[line.substr(0, space)] = std::atoll(line.c_str() + space + 1);
    pos = end + 1;
  }
  for (const char* key : keys) {
    if (!values.count(key)) {
      std::fprintf(stderr, "%s did not report %s\n", what.c_str(), key);
      std::exit(1);
    }
  }
  return values;
}
