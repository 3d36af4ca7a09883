/*
 * Starts the txsim and txctl executables as child processes with posix_spawn and collects what
 * they print. TxsimProcess reads the server's stdout one byte at a time for up to ten seconds,
 * until a line holds a word that starts with '/'. It keeps that word as the port and leaves the
 * pipe open until the destructor. runCommand reads stdout and stderr together with poll until both
 * pipes close, then reaps the child and returns its exit status.
 */
#include "e2e/txsim_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The children get this process's environment, including variables the tests set.
extern char** environ;

namespace tx::test {

namespace {

// The pointers point into `executable` and `args`, so argv is valid only while both live and stay
// unchanged.
std::vector<char*> argvOf(const std::string& executable, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Spawns with stdout (and stderr, when errFd is given) on pipes.
pid_t spawn(const std::string& executable, const std::vector<std::string>& args, int outFd, int errFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    std::vector<char*> argv = argvOf(executable, args);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so `executable` must be a path; on failure pid -1 tells
    // callers that nothing started.
    if (posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The path in a line: its last word that begins with '/'.
std::string pathIn(const std::string& line) {
    std::size_t end = line.size();
    while (end > 0) {
        // Searching back from end-1 finds the separator before the last word; with none, the word
        // starts at 0. For "listening on /dev/pts/3" it returns "/dev/pts/3".
        std::size_t start = line.find_last_of(" \t", end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        if (start < end && line[start] == '/') return line.substr(start, end - start);
        if (start == 0) break;
        // end moves onto the separator, so the next round looks at the word before it.
        end = start - 1;
    }
    return {};
}

} // namespace

TxsimProcess::TxsimProcess(const std::string& executable, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = spawn(executable, args, fds[1], -1);
    // The parent closes its write end, so when the child exits the read end reports EOF and the
    // wait stops.
    close(fds[1]);
    stdoutFd_ = fds[0];
    if (pid_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string line;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{stdoutFd_, POLLIN, 0};
        // The 100 ms poll lets the loop check the ten-second deadline even when the server prints
        // nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        // EOF or a read error ends the wait with port_ empty.
        if (read(stdoutFd_, &c, 1) != 1) break;
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        // Each whole line, the path line included, goes into output_ for failure messages.
        output_ += line + "\n";
        port_ = pathIn(line);
        if (!port_.empty()) break;
        line.clear();
    }
}

TxsimProcess::~TxsimProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // waitpid blocks until the server has exited after SIGTERM, so no zombie is left.
        waitpid(pid_, &status, 0);
    }
    if (stdoutFd_ >= 0) close(stdoutFd_);
}

CommandResult runCommand(const std::string& executable, const std::vector<std::string>& args) {
    CommandResult r;
    int out[2], err[2];
    if (pipe(out) != 0) return r;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    const pid_t pid = spawn(executable, args, out[1], err[1]);
    close(out[1]);
    close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    // If the spawn failed, no pipe is read and status stays -1.
    int open = pid > 0 ? 2 : 0;
    while (open > 0) {
        // EINTR only repeats the poll; any other error ends the collection with what has been read
        // so far.
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP is watched too, so a closed pipe reads 0 and leaves the loop. A negative fd
            // is skipped here and ignored by poll.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    close(out[0]);
    close(err[0]);
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal reports -1, the same as one that did not start.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

} // namespace tx::test
