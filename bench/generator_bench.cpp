// Makes many problems of one topic and reports how many random numbers each
// problem took. Timed as a whole process (see bench/README.md).
//
//   generator_bench TOPIC [COUNT]

#include "drill/core/app_state.h"
#include "drill/generators/generators.h"
#include "forms/random.h"

#include <cstdio>
#include <cstdlib>

namespace {

class CountingRandom final : public forms::Random
{
public:
    double rnd() override
    {
        ++calls;
        return m_engine.rnd();
    }
    void seed(std::uint64_t s) override { m_engine.seed(s); }
    long long calls = 0;

private:
    forms::MersenneRandom m_engine {12345};
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: generator_bench TOPIC [COUNT]\n");
        return 2;
    }
    const int topic = std::atoi(argv[1]);
    const long count = argc > 2 ? std::atol(argv[2]) : 100000;
    drill::AppState state;
    CountingRandom random;
    long made = 0;
    for (long i = 0; i < count; ++i) {
        state.currentProblem = static_cast<int>(i % 10) + 1;
        if (drill::generateProblem(topic, state, random)) {
            ++made;
        }
    }
    std::printf("topic %d: %ld problems, %.3f random numbers per problem\n", topic, made,
                made ? static_cast<double>(random.calls) / static_cast<double>(made) : 0.0);
    return made == count ? 0 : 1;
}
