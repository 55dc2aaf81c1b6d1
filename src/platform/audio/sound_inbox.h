#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tessarine {

// Sound that one thread has recorded and another has not taken yet, in
// whole frames and arrival order. It holds at most its limit: when the
// taker falls behind, the oldest sound goes, since only the newest is worth
// showing. Not locked itself; its owner guards it.
class SoundInbox {
public:
    // Room for limitBytes (rounded down to whole frames) is taken at once,
    // so putting and taking allocate nothing.
    SoundInbox(std::size_t frameBytes, std::size_t limitBytes);

    void Put(std::span<const char> sound);
    void PutSilence(std::size_t bytes);
    // Moves everything waiting into taken (emptied first) and returns it.
    // taken must have been reserved like the inbox to stay allocation-free.
    std::vector<char>& TakeInto(std::vector<char>& taken);
    void Clear() { waiting_.clear(); }
    bool Empty() const { return waiting_.empty(); }
    std::size_t Size() const { return waiting_.size(); }
    std::size_t LimitBytes() const { return limitBytes_; }

private:
    void MakeRoomFor(std::size_t bytes);

    std::size_t frameBytes_;
    std::size_t limitBytes_;
    std::vector<char> waiting_;
};

}  // namespace tessarine
