#pragma once

namespace tessarine {

// One visitor from several lambdas, for std::visit over the key tables' variants.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace tessarine
