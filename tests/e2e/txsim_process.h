#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace tx::test {

// A txsim server in a child process. It serves one virtual module on a pty and prints the pty's
// path on its first output line; the destructor stops it (SIGTERM) and reaps it.
class TxsimProcess {
public:
    TxsimProcess(const std::string& executable, const std::vector<std::string>& args);
    ~TxsimProcess();
    TxsimProcess(const TxsimProcess&) = delete;
    TxsimProcess& operator=(const TxsimProcess&) = delete;

    // The pty path (empty when the server did not come up within a few seconds).
    const std::string& port() const { return port_; }
    // What the server printed before its path (for failure messages).
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    std::string port_;
    std::string output_;
};

// Runs a command, waits for it and returns its exit status (-1 if it could not run); its standard
// output and error are collected.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};
CommandResult runCommand(const std::string& executable, const std::vector<std::string>& args);

} // namespace tx::test
