// おすすめ measured, by hand (see bench/README.md):
//
//   recommend_bench speed [--records N] [--calls C]
//       the recommendation of a child with N study records (10 000 unless
//       told), worked out C times (1 000 unless told); prints the time of
//       one call. With --folder DIR the records are written to DIR's record
//       file of the first player, and each call reads them from it as the
//       chooser does when it opens.
//   recommend_bench simulate [--children N] [--days D] [--seed S]
//       simulated children who forget what they do not drill, practising
//       twice a day for D days (60 unless told), each way of choosing the
//       topic against the others; prints the share of the topics met that a
//       child would still pass at the end. The model's parameters may be
//       changed: --s0-tenths, --gain-tenths, --lapse-tenths (tenths: 20 is
//       2.0), --exam-every DAYS, --met-before TOPICS.

#include "drill/core/recommend.h"
#include "forms/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using drill::DayNumber;
using drill::StudyRecord;

const DayNumber firstDay = drill::dayNumber(2026, 4, 1);

std::string stampOf(DayNumber day, int seconds)
{
    char time[16];
    std::snprintf(time, sizeof time, " %02d%02d%02d ", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    return drill::calendarDate(day).stamp().substr(0, 8) + time;
}

StudyRecord drillRecord(int kind, int topic, DayNumber day, bool passed, int serial)
{
    StudyRecord r;
    r.Kind = static_cast<std::int16_t>(kind);
    r.Topic = static_cast<std::int16_t>(topic);
    r.Stamp = stampOf(day, 8 * 3600 + serial % 36000);
    r.ProblemCount = 10;
    r.AnsweredCount = 10;
    r.RightCount = passed ? 9 : 4;
    r.ElapsedSeconds = 420;
    r.Passed = passed ? -1 : 0;
    return r;
}

std::array<drill::TopicOrderEntry, drill::topicCount + 1> shippedOrder()
{
    std::array<drill::TopicOrderEntry, drill::topicCount + 1> order {};
    for (int k = 1; k <= drill::topicCount; ++k) {
        order[static_cast<std::size_t>(k)].Topic = static_cast<std::int16_t>(k);
    }
    return order;
}

long argument(int argc, char **argv, const char *name, long fallback)
{
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return std::strtol(argv[i + 1], nullptr, 10);
        }
    }
    return fallback;
}

const char *textArgument(int argc, char **argv, const char *name)
{
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

// ---- speed -------------------------------------------------------------------

int speed(int argc, char **argv)
{
    const long count = argument(argc, argv, "--records", 10000);
    const long calls = argument(argc, argv, "--calls", 1000);
    // Years of drills, a few a day: laps of exams among practice of every
    // topic, a quarter of them failed.
    std::mt19937 random(7);
    std::vector<StudyRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    const DayNumber start = firstDay - static_cast<DayNumber>(count / 8);
    for (long i = 0; i < count; ++i) {
        const bool exam = i % 5 == 0;
        const int topic
            = exam ? static_cast<int>((i / 5) % 40) + 1 : static_cast<int>(random() % 40) + 1;
        records.push_back(drillRecord(exam ? 1 : 2, topic, start + static_cast<DayNumber>(i / 8),
                                      random() % 4 != 0, static_cast<int>(i)));
    }
    const DayNumber today = start + static_cast<DayNumber>(count / 8) + 1;
    const auto order = shippedOrder();

    // With a folder: the record file of slot 1 there, read, decoded and
    // worked out at every call, as the chooser does when it opens.
    const char *folder = textArgument(argc, argv, "--folder");
    drill::AppState state;
    if (folder) {
        state.programDir = folder;
        state.topicOrder = shippedOrder();
        std::ofstream out(std::string(folder) + "/Kiroku30.dat", std::ios::binary);
        for (const StudyRecord &r : records) {
            out << r.encode();
        }
    }

    std::vector<double> times;
    std::size_t listed = 0;
    for (long c = 0; c < calls; ++c) {
        const auto begin = std::chrono::steady_clock::now();
        const auto list = folder ? drill::playerRecommendations(state, 1, today)
                                       .value_or(std::vector<drill::Recommendation> {})
                                 : drill::recommend(records, today, order);
        const auto end = std::chrono::steady_clock::now();
        listed += list.size();
        times.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    if (times.empty()) {
        std::printf("%ld records, no call\n", count);
        return 0;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s%ld records, %ld calls: one call median %.1f us, min %.1f us, max %.1f us "
                "(%zu recommended in all)\n",
                folder ? "read from the file, " : "", count, calls, times[times.size() / 2],
                times.front(), times.back(), listed);
    return 0;
}

// ---- simulation ----------------------------------------------------------------

// The model. A topic, once met, is remembered with a strength S in days: a
// drill d days after the topic's last drill is passed with the probability
// exp(-d / S). A passed drill makes the memory stronger, the more the harder
// it was to recall (S grows by the factor 1 + gain x (1 - p), so drilling
// what was drilled an hour ago adds almost nothing); a failed drill, after
// the mistakes were seen again, leaves the memory at lapse x S, never below
// the strength of a first meeting. A child meets a new topic at its exam on
// the exam road every few days and has met some before the simulation.
struct Model
{
    double firstStrength = 2.0; // S of a topic just met, days
    double gain = 3.0;
    double lapse = 0.5;
    int examEvery = 3; // days between exams of new topics
    int metBefore = 8; // topics met before the first day
    int drillsADay = 2;
};

enum class Choice { Osusume, Free, RepeatLast };

const char *choiceName(Choice c)
{
    switch (c) {
    case Choice::Osusume:
        return "おすすめ";
    case Choice::Free:
        return "a topic met, at random";
    case Choice::RepeatLast:
        break;
    }
    return "the last topic again";
}

struct Memory
{
    bool met = false;
    double strength = 0;
    double lastDay = 0; // in days, with the hour
};

struct Child
{
    std::array<Memory, drill::topicCount + 1> topics {};
    std::vector<StudyRecord> records;
    int nextExam = 1; // position in the order (the order is 1 to 40)
    int lastPracticed = 0;
    int serial = 0;
};

double passChance(const Memory &m, double now)
{
    return std::exp(-(now - m.lastDay) / m.strength);
}

// A drill of a topic at the time now (in days): passed or not by the model,
// the memory changed, the record written.
bool drillTopic(Child &child, int topic, double now, int kind, const Model &model,
                std::mt19937 &random)
{
    Memory &m = child.topics[static_cast<std::size_t>(topic)];
    bool passed = true;
    if (!m.met) {
        // Meeting it: learnt at school or from the drill's own problems.
        m.met = true;
        m.strength = model.firstStrength;
    } else {
        const double p = passChance(m, now);
        passed = std::uniform_real_distribution<double>(0, 1)(random) < p;
        m.strength = passed ? m.strength * (1 + model.gain * (1 - p))
                            : std::max(model.firstStrength, model.lapse * m.strength);
    }
    m.lastDay = now;
    child.records.push_back(
        drillRecord(kind, topic, firstDay + static_cast<DayNumber>(now), passed, child.serial++));
    return passed;
}

struct Result
{
    double passShare = 0; // mean over children of the share of met topics passed at the end
    double metTopics = 0;
};

Result simulate(Choice choice, long children, int days, unsigned seed, const Model &model)
{
    const auto order = shippedOrder();
    Result result;
    for (long c = 0; c < children; ++c) {
        // The same child (what was met before, and when) for every way of
        // choosing: the seed depends on the child only.
        std::mt19937 random(seed + static_cast<unsigned>(c) * 7919u);
        Child child;
        for (int t = 1; t <= model.metBefore; ++t) {
            const double ago = std::uniform_real_distribution<double>(1, 20)(random);
            Memory &m = child.topics[static_cast<std::size_t>(t)];
            m.met = true;
            m.strength = std::uniform_real_distribution<double>(model.firstStrength, 12)(random);
            m.lastDay = -ago;
            child.records.push_back(
                drillRecord(1, t, firstDay + static_cast<DayNumber>(std::floor(-ago)), true, 0));
            child.nextExam = t + 1;
        }
        child.lastPracticed = model.metBefore;
        for (int day = 0; day < days; ++day) {
            if (day % model.examEvery == 0 && child.nextExam <= drill::topicCount) {
                // The exam of the next topic, until it is passed.
                const int topic = child.nextExam;
                if (drillTopic(child, topic, day + 0.3, 1, model, random)) {
                    ++child.nextExam;
                }
            }
            for (int d = 0; d < model.drillsADay; ++d) {
                const double now = day + 0.6 + 0.1 * d;
                int topic = 0;
                if (choice == Choice::Osusume) {
                    const auto list = drill::recommend(
                        child.records, firstDay + static_cast<DayNumber>(day), order);
                    topic = list.empty() ? 0 : list.front().topic;
                } else if (choice == Choice::RepeatLast) {
                    topic = child.lastPracticed;
                }
                if (topic == 0) {
                    std::vector<int> met;
                    for (int t = 1; t <= drill::topicCount; ++t) {
                        if (child.topics[static_cast<std::size_t>(t)].met) {
                            met.push_back(t);
                        }
                    }
                    topic = met[random() % met.size()];
                }
                drillTopic(child, topic, now, 2, model, random);
                child.lastPracticed = topic;
            }
        }
        double sum = 0;
        int met = 0;
        for (int t = 1; t <= drill::topicCount; ++t) {
            const Memory &m = child.topics[static_cast<std::size_t>(t)];
            if (m.met) {
                sum += passChance(m, days);
                ++met;
            }
        }
        result.passShare += sum / met;
        result.metTopics += met;
    }
    result.passShare /= static_cast<double>(children);
    result.metTopics /= static_cast<double>(children);
    return result;
}

int simulation(int argc, char **argv)
{
    const long children = argument(argc, argv, "--children", 2000);
    const int days = static_cast<int>(argument(argc, argv, "--days", 60));
    const auto seed = static_cast<unsigned>(argument(argc, argv, "--seed", 1));
    Model model;
    model.firstStrength = argument(argc, argv, "--s0-tenths", 20) / 10.0;
    model.gain = argument(argc, argv, "--gain-tenths", 30) / 10.0;
    model.lapse = argument(argc, argv, "--lapse-tenths", 5) / 10.0;
    model.examEvery = static_cast<int>(argument(argc, argv, "--exam-every", 3));
    model.metBefore = static_cast<int>(argument(argc, argv, "--met-before", 8));
    std::printf("%ld children, %d days, %d practice drills a day, an exam every %d days, "
                "%d topics met before; S0 %.1f days, gain %.1f, lapse %.1f\n",
                children, days, model.drillsADay, model.examEvery, model.metBefore,
                model.firstStrength, model.gain, model.lapse);
    for (Choice choice : {Choice::Osusume, Choice::Free, Choice::RepeatLast}) {
        const Result r = simulate(choice, children, days, seed, model);
        std::printf("%-24s met %.1f topics, passes %.1f %% of them at the end\n",
                    choiceName(choice), r.metTopics, 100 * r.passShare);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "speed") == 0) {
        return speed(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "simulate") == 0) {
        return simulation(argc, argv);
    }
    std::fprintf(stderr, "usage: recommend_bench speed|simulate [options]\n");
    return 2;
}
