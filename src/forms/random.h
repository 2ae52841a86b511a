#pragma once

#include <cstdint>
#include <random>

namespace forms {

// The random source of the screens: Rnd gives a uniform number in [0, 1).
class Random
{
public:
    virtual ~Random() = default;
    virtual double rnd() = 0;
    virtual void seed(std::uint64_t seed) = 0;
};

class MersenneRandom final : public Random
{
public:
    explicit MersenneRandom(std::uint64_t seed = 1)
        : m_engine(seed)
    { }
    double rnd() override
    {
        // 53 random bits give every double in [0, 1) on the 2^-53 grid and
        // never 1 itself.
        return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
    }
    void seed(std::uint64_t s) override { m_engine.seed(s); }

private:
    std::mt19937_64 m_engine;
};

} // namespace forms
