// The local game server for play and tests beside the game:
//   gameserver --players 20
#include <csignal>
#include <cstdio>
#include <iostream>

#include "GameServer.h"
#include "ServerOptions.h"

// Exits with 2 for bad arguments, 1 when the store or the port fails, and 0 after help or a
// signalled stop.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string why;
    auto options = vex::ServerOptions::parse(args, &why);
    if (!options) {
        std::cerr << "gameserver: " << why << "\n" << vex::ServerOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << vex::ServerOptions::usage();
        return 0;
    }
    if (!options->prepareStoreFolder(&why)) {
        std::cerr << "gameserver: cannot open " << options->dbPath << ": " << why << "\n";
        return 1;
    }

    // Threads inherit the signal mask of the thread that creates them, so with both signals
    // blocked here they stay pending for sigwait instead of ending the process.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

    vex::GameServer server(*options);
    if (!server.ok()) {
        std::cerr << "gameserver: cannot open " << options->dbPath << ": " << server.error() << "\n";
        return 1;
    }
    const int port = server.start(options->port);
    if (port < 0) {
        std::cerr << "gameserver: " << server.listenError() << "\n";
        return 1;
    }
    // std::endl flushes, so a reader on a pipe gets the address before the wait below.
    std::cout << "gameserver: http://127.0.0.1:" << port << vex::GameServer::SERVICE_PATH << " (" << options->dbPath
              << ")" << std::endl;

    int received = 0;
    // The stop then runs as ordinary code on this thread, free of a signal handler's limits.
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
