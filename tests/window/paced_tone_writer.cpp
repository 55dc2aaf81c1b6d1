// Writes a raw tone (22050 Hz, mono, signed 16 bits) over and over into a
// pipe at its own pace, as a sound card with a clock of its own would: speed
// 0.99 is a card 1 % slow. Stopped (SIGSTOP) and let go, it goes on at its
// pace and never makes up the time it lost, as a paused source does.
// usage: paced_tone_writer <tone> <pipe> <speed>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <tone> <pipe> <speed>\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<char> tone((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const double speed = std::atof(argv[3]);
    const int pipe = ::open(argv[2], O_WRONLY);
    if (tone.empty() || speed <= 0 || pipe < 0) {
        std::perror("paced_tone_writer");
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    constexpr std::size_t PieceBytes = 256 * 2;
    const auto piece =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(256 / 22050.0 / speed));
    auto next = Clock::now();
    for (std::size_t at = 0;; at = (at + PieceBytes) % (tone.size() - tone.size() % PieceBytes)) {
        if (::write(pipe, tone.data() + at, PieceBytes) != static_cast<ssize_t>(PieceBytes)) return 1;
        next += piece;
        // Time lost while stopped is not made up.
        if (Clock::now() > next + 4 * piece) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
}
