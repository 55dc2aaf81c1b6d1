#pragma once

#include "platform/audio/sound_stream.h"
#include "platform/audio/wave_types.h"

#include <QPointer>

#include <memory>
#include <vector>

class QObject;

namespace tessarine {

// One open wave input: its queue of headers and the stream that fills them.
//
// Sound that arrives while the device is not started, or before its first
// header is queued, is dropped. The stream brings sound in pieces, so the
// piece that fills a header usually holds sound that follows the block; that
// sound is kept aside until a header is queued again, and then as much of it
// is dropped as the time from the hand-back to the queueing lasted. Blocks are
// therefore consecutive sound each, separated by a gap as long as the
// receiver took to queue the buffer again, as with a device that records
// straight into the one queued buffer. Everything is counted in whole frames:
// a piece that ends inside a frame leaves that part frame waiting for the
// rest, so a stream that hands over odd-sized pieces never shifts a block.
class WaveInDevice final : public SoundSink {
public:
    WaveInDevice(HWaveIn handle, const WaveFormatEx& format, std::unique_ptr<SoundStream> stream, QObject* receiver);
    ~WaveInDevice();
    WaveInDevice(const WaveInDevice&) = delete;
    WaveInDevice& operator=(const WaveInDevice&) = delete;

    WaveResult PrepareHeader(WaveHdr* header);
    WaveResult AddBuffer(WaveHdr* header);
    WaveResult Start();
    WaveResult Reset();
    WaveResult UnprepareHeader(WaveHdr* header);
    bool HasQueuedHeaders() const { return !queue_.empty(); }

    void OnSound(std::span<const char> sound) override;

private:
    // Sound in arrival order, kept in whole frames.
    void TakeSound(std::span<const char> sound);
    // Whole frames of sound, in arrival order.
    void TakeFrames(std::span<const char> frames);
    // Fills the queued headers in turn; returns the sound left over.
    std::span<const char> Fill(std::span<const char> sound);
    void HandBackFirst();
    void KeepAside(std::span<const char> sound);
    void DropTheGap();
    void FillFromKeptSound();
    // Tells the stream how much sound completes the next header.
    void TellWanted();

    HWaveIn handle_;
    std::uint32_t frameBytes_;
    std::uint32_t framesPerSecond_;
    std::unique_ptr<SoundStream> stream_;
    QPointer<QObject> receiver_;
    std::vector<WaveHdr*> queue_;
    bool started_ = false;

    // Sound that followed the last full block while no header was queued.
    bool keeping_ = false;
    SoundStream::Clock::time_point handedBackAt_;
    std::size_t keptFrom_ = 0;  // bytes after the block's end at which kept_ starts
    std::size_t keepLimit_;
    std::vector<char> kept_;
    std::vector<char> scratch_;
    // The start of a frame whose rest has not arrived yet.
    std::vector<char> partFrame_;
};

}  // namespace tessarine
