#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace tessarine {

// Runs the event loop, sleeping while there is nothing to do, until done()
// holds or timeoutMs have passed; returns done().
template <typename Done>
bool RunEventsUntil(Done done, int timeoutMs) {
    QTimer wake;  // keeps the loop checking even when no event comes
    wake.start(10);
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

inline void RunEventsFor(int ms) {
    RunEventsUntil([] { return false; }, ms);
}

}  // namespace tessarine
