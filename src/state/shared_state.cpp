/*
 * Maps each light channel to the pointers of its per-channel shared-state members.
 */
#include "state/shared_state.h"

namespace tessarine {

namespace {

using S = SharedState;

// Rows follow Channel's enumerators, R, Y, G and B, because FieldsOf indexes by the enumerator's
// value.
constexpr std::array<ChannelFields, 4> kFields{{
    {&S::NoiseR, &S::FreqMinR, &S::FreqMaxR, &S::BinMinR, &S::BinMaxR, &S::GainR, &S::LevelR, &S::OutR, &S::BackR,
     &S::LampR},
    {&S::NoiseY, &S::FreqMinY, &S::FreqMaxY, &S::BinMinY, &S::BinMaxY, &S::GainY, &S::LevelY, &S::OutY, &S::BackY,
     &S::LampY},
    {&S::NoiseG, &S::FreqMinG, &S::FreqMaxG, &S::BinMinG, &S::BinMaxG, &S::GainG, &S::LevelG, &S::OutG, &S::BackG,
     &S::LampG},
    {&S::NoiseB, &S::FreqMinB, &S::FreqMaxB, &S::BinMinB, &S::BinMaxB, &S::GainB, &S::LevelB, &S::OutB, &S::BackB,
     &S::LampB},
}};

}  // namespace

// For example, Channel::G has the value 2 and gets the third row, whose members end in G.
const ChannelFields& FieldsOf(Channel channel) { return kFields[static_cast<std::size_t>(channel)]; }

}  // namespace tessarine
