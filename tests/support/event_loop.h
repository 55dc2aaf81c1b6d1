#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

namespace tessarine {

// Runs the event loop, sleeping while there is nothing to do, until done()
// holds or the timeout passes; returns done().
template <typename Done>
bool RunEventLoopUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    QTimer wake;  // keeps the loop checking even when no event comes
    wake.start(10);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout.count()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for a while, to see that nothing more happens.
inline void RunEventLoopFor(std::chrono::milliseconds duration) {
    RunEventLoopUntil([] { return false; }, duration);
}

}  // namespace tessarine
