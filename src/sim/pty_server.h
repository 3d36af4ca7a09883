#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/sim_engine.h"

namespace tx {

struct PtyServerOptions {
    SimConfig sim;
    std::string memoryFile; // the module's memory image (256 bytes), kept between runs; empty: none
    std::string linkPath;   // a symbolic link to the pty's slave side; empty: none
    std::string logFile;    // every frame received, with its time; empty: none
};

// Serves one virtual module on a pseudo-terminal. The client (the configurator) opens the slave
// side like a serial port; the server holds the master and stays across the client's closing and
// reopening it, as the configurator opens the port for every operation. The client's line rate is
// read from the terminal settings (the master sees what the slave side set), so bytes sent at
// another rate than the module's go unheard; replies are paced at the module's rate because a pty
// has no wire. Bytes due while no client holds the port are lost.
//
// start() and serve() belong to one thread; stop() may be called from any thread and from a
// signal handler.
class PtyServer {
public:
    // Throws std::invalid_argument for a module the options do not describe.
    explicit PtyServer(const PtyServerOptions& options);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Opens the pty, loads the memory file (or writes the factory image to it), makes the link
    // and opens the log. Returns an empty string, or what failed.
    std::string start();
    const std::string& slavePath() const { return slavePath_; }

    // Serves until stop() or until the hang-up fault closes the line. Returns 0 after stop(), 3
    // after the hang-up.
    int serve();
    void stop();

    SimEngine& engine() { return engine_; }

private:
    std::uint64_t nowUs() const;
    void writeOut(const std::string& bytes);
    void saveMemory();
    void logFrame(std::uint64_t atUs, std::string_view frame);
    // Closes the line, the link and the log (the wake-up pipe stays for stop()).
    void closeAll();

    PtyServerOptions options_;
    SimEngine engine_;
    int master_ = -1;
    int wake_[2] = {-1, -1};
    std::string slavePath_;
    std::FILE* log_ = nullptr;
    std::uint64_t startUs_ = 0;
    std::atomic<bool> stopping_{false};
    bool linked_ = false;
};

// Writes `bytes` to `path` through a temporary file in the same folder and a rename, so that a
// crash leaves the old file or the new one, never half of one. Returns false on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace tx
