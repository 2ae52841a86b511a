// Makes many problems of one topic, or of every topic in turn, and reports
// for each topic the time and the random numbers a problem took. Also timed
// as a whole process (see bench/README.md).
//
//   generator_bench TOPIC|all [COUNT]

#include "drill/core/app_state.h"
#include "drill/generators/generators.h"
#include "drill/generators/topics.h"
#include "forms/random.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// COUNT problems of topic t one after the other, as the dispatcher makes
// them (a review topic first draws its member). Prints one line; false when
// the topic has no generator here.
bool run(int topic, long count)
{
    drill::AppState state;
    CountingRandom random;
    long made = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        state.currentProblem = static_cast<int>(i % 10) + 1;
        const int served = drill::drawServedTopic(topic, random);
        if (!drill::generateProblem(served, state, random)) {
            return false;
        }
        ++made;
    }
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    std::printf("topic %2d: %ld problems, %.3f us and %.2f random numbers per problem\n", topic,
                made, made ? took.count() / static_cast<double>(made) : 0.0,
                made ? static_cast<double>(random.calls) / static_cast<double>(made) : 0.0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: generator_bench TOPIC|all [COUNT]\n");
        return 2;
    }
    const long count = argc > 2 ? std::atol(argv[2]) : 100000;
    if (std::strcmp(argv[1], "all") == 0) {
        for (int t = drill::firstTopic; t <= drill::lastTopic; ++t) {
            if (drill::problemScreenFor(t) == drill::ProblemScreen::Main && !run(t, count)) {
                std::fprintf(stderr, "topic %d: no generator\n", t);
                return 1;
            }
        }
        return 0;
    }
    return run(std::atoi(argv[1]), count) ? 0 : 1;
}
