// Synthesizes the wave files that the drill program plays: one short chime or
// blip per key of the answer pads and four longer result sounds. Every sound is
// a sum of tones built from sine partials under simple envelopes, so the build
// needs no recordings and no speech engine, and the files come out identical on
// every machine.
//
//   make_sounds <output directory>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
// -3 dBFS: loud enough beside other programs, with room so that the players'
// resampling never clips.
constexpr double peakLevel = 23197.0;
constexpr double fadeSeconds = 0.005;

using Samples = std::vector<double>;

struct Partial
{
    double ratio; // of the tone's frequency
    double amplitude;
    double decayScale = 1.0; // higher partials die away faster, as in struck things
};

// Timbres: the partial sets that keep the keys apart by colour as well as by
// pitch.
const std::vector<Partial> chime = {{1, 1.0}, {2, 0.35, 0.5}, {3, 0.12, 0.35}, {4.2, 0.06, 0.2}};
const std::vector<Partial> bell = {{1, 1.0}, {2, 0.5, 0.6}, {3, 0.25, 0.4}, {5.4, 0.1, 0.2}};
const std::vector<Partial> sine = {{1, 1.0}};
const std::vector<Partial> flute = {{1, 1.0}, {2, 0.12}, {3, 0.04}};
const std::vector<Partial> squareish = {{1, 1.0}, {3, 0.3}, {5, 0.15}, {7, 0.07}};
const std::vector<Partial> triangleish = {{1, 1.0}, {3, 0.11}, {5, 0.04}};
const std::vector<Partial> organ = {{1, 1.0}, {2, 0.5}, {4, 0.25}};
const std::vector<Partial> wood = {{1, 1.0}, {2.4, 0.5, 0.5}, {3.9, 0.25, 0.3}};
const std::vector<Partial> brass = {{1, 1.0}, {2, 0.7}, {3, 0.5}, {4, 0.3}, {5, 0.18}, {6, 0.08}};
const std::vector<Partial> boop = {{1, 1.0}, {2, 0.5}, {3, 0.15}};

struct Tone
{
    double start = 0; // seconds
    double length = 0.3;
    double frequency = 440;
    double endFrequency = 0; // a glide when set
    const std::vector<Partial> *partials = &sine;
    double amplitude = 1.0;
    double attack = 0.005;
    double decay = 0; // time constant in seconds; 0 holds the level
    double vibrato = 0; // depth as a fraction of the frequency, at 5.5 Hz
};

double noteFrequency(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void addTone(Samples &out, const Tone &tone)
{
    const auto first = static_cast<std::size_t>(tone.start * sampleRate);
    const auto count = static_cast<std::size_t>(tone.length * sampleRate);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0);
    }
    // A short release of its own lets every tone end at zero, so that notes
    // overlapping in a chord or a run never click when one stops.
    const double release = std::min(0.02, tone.length / 4);
    const double endFrequency = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double along = t / tone.length;
        double frequency = tone.frequency * std::pow(endFrequency / tone.frequency, along);
        frequency *= 1.0 + tone.vibrato * std::sin(2 * std::numbers::pi * 5.5 * t);
        phase += 2 * std::numbers::pi * frequency / sampleRate;
        double level = std::min(1.0, t / tone.attack);
        level *= std::min(1.0, (tone.length - t) / release);
        double value = 0;
        for (const Partial &p : *tone.partials) {
            const double decay = tone.decay > 0 ? std::exp(-t / (tone.decay * p.decayScale)) : 1.0;
            value += p.amplitude * decay * std::sin(p.ratio * phase);
        }
        out[first + i] += tone.amplitude * level * value;
    }
}

// The soft noise of a wooden knock; a fixed generator keeps the files the same
// from build to build.
void addKnockNoise(Samples &out, double start, double length)
{
    std::uint32_t state = 12345;
    const auto first = static_cast<std::size_t>(start * sampleRate);
    const auto count = static_cast<std::size_t>(length * sampleRate);
    out.resize(std::max(out.size(), first + count), 0.0);
    double low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / (1u << 24) * 2.0 - 1.0;
        low += 0.3 * (white - low); // take the hiss off
        const double t = static_cast<double>(i) / sampleRate;
        out[first + i] += 0.4 * low * std::exp(-t / 0.006);
    }
}

Samples digit(int d)
{
    // A major pentatonic scale from C5 upwards: any run of typed digits makes a
    // tune rather than a clash, and higher digits sound higher.
    static const int steps[] = {3, 5, 7, 10, 12, 15, 17, 19, 22, 24};
    Samples s;
    addTone(s,
            {.length = 0.42,
             .frequency = noteFrequency(steps[d]),
             .partials = &chime,
             .attack = 0.003,
             .decay = 0.16});
    return s;
}

Samples point()
{
    Samples s;
    addTone(s,
            {.length = 0.12, .frequency = 2093, .partials = &sine, .attack = 0.002, .decay = 0.03});
    return s;
}

Samples shikaku()
{
    Samples s;
    for (int i = 0; i < 2; ++i) {
        addTone(s,
                {.start = 0.11 * i,
                 .length = 0.09,
                 .frequency = 784,
                 .partials = &squareish,
                 .amplitude = 0.8,
                 .attack = 0.004,
                 .decay = 0.08});
    }
    return s;
}

Samples glide(double from, double to)
{
    Samples s;
    addTone(s,
            {.length = 0.26,
             .frequency = from,
             .endFrequency = to,
             .partials = &triangleish,
             .attack = 0.01,
             .decay = 0.3});
    return s;
}

Samples kake()
{
    Samples s;
    for (int i = 0; i < 4; ++i) {
        addTone(s,
                {.start = 0.065 * i,
                 .length = 0.06,
                 .frequency = i % 2 ? 1175.0 : 880.0,
                 .partials = &squareish,
                 .amplitude = 0.7,
                 .attack = 0.003});
    }
    return s;
}

Samples waru()
{
    // Two "plops" rising quickly, like drops falling into water.
    Samples s;
    for (int i = 0; i < 2; ++i) {
        addTone(s,
                {.start = 0.14 * i,
                 .length = 0.1,
                 .frequency = 330,
                 .endFrequency = 990,
                 .partials = &sine,
                 .attack = 0.003,
                 .decay = 0.05});
    }
    return s;
}

Samples wa()
{
    // A steady open fifth: "equals" holds still where the operators move.
    Samples s;
    addTone(
        s,
        {.length = 0.34, .frequency = 523, .partials = &organ, .amplitude = 0.6, .attack = 0.015});
    addTone(
        s,
        {.length = 0.34, .frequency = 784, .partials = &organ, .amplitude = 0.5, .attack = 0.015});
    return s;
}

Samples other()
{
    Samples s;
    for (int i = 0; i < 2; ++i) {
        addTone(s,
                {.start = 0.12 * i,
                 .length = 0.1,
                 .frequency = i ? 880.0 : 1175.0,
                 .partials = &wood,
                 .attack = 0.001,
                 .decay = 0.025});
        addKnockNoise(s, 0.12 * i, 0.03);
    }
    return s;
}

Samples maru()
{
    // A bright rising "ding-ding".
    Samples s;
    addTone(s,
            {.length = 0.9,
             .frequency = 1047,
             .partials = &bell,
             .amplitude = 0.8,
             .attack = 0.003,
             .decay = 0.3});
    addTone(s,
            {.start = 0.16,
             .length = 1.1,
             .frequency = 1568,
             .partials = &bell,
             .attack = 0.003,
             .decay = 0.4});
    return s;
}

Samples batsu()
{
    // Low and soft: a wrong answer should not sound like a scolding. Not lower
    // than this, or small laptop speakers would hardly play it.
    Samples s;
    addTone(s,
            {.length = 0.28,
             .frequency = 247,
             .endFrequency = 233,
             .partials = &boop,
             .attack = 0.02,
             .decay = 0.6});
    addTone(s,
            {.start = 0.32,
             .length = 0.45,
             .frequency = 208,
             .endFrequency = 185,
             .partials = &boop,
             .attack = 0.02,
             .decay = 0.6});
    return s;
}

Samples goukaku()
{
    // G4 C5 E5 G5, then the C major chord held with a little vibrato.
    Samples s;
    const int run[] = {-2, 3, 7, 10};
    for (int i = 0; i < 4; ++i) {
        addTone(s,
                {.start = 0.13 * i,
                 .length = 0.12,
                 .frequency = noteFrequency(run[i]),
                 .partials = &brass,
                 .amplitude = 0.6,
                 .attack = 0.012});
    }
    for (int note : {3, 7, 10, 15}) {
        addTone(s,
                {.start = 0.55,
                 .length = 1.35,
                 .frequency = noteFrequency(note),
                 .partials = &brass,
                 .amplitude = 0.35,
                 .attack = 0.02,
                 .decay = 1.2,
                 .vibrato = 0.004});
    }
    return s;
}

Samples hugokaku()
{
    // A gentle falling line, F5 D5 B4 G4, that stays open at its end: "try
    // again", not "you failed". It starts off the digits' scale so that it
    // never sounds like a key.
    Samples s;
    const int line[] = {8, 5, 2, -2};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        addTone(s,
                {.start = 0.34 * i,
                 .length = last ? 0.8 : 0.32,
                 .frequency = noteFrequency(line[i]),
                 .partials = &flute,
                 .attack = 0.04,
                 .decay = last ? 0.5 : 0,
                 .vibrato = last ? 0.006 : 0});
    }
    return s;
}

// Fades both ends, so that a sound cut off by the next key, or starting
// mid-wave, never clicks, and then scales it to the common peak.
std::vector<std::int16_t> finish(Samples s)
{
    const std::size_t fade = static_cast<std::size_t>(fadeSeconds * sampleRate);
    for (std::size_t i = 0; i < fade && i < s.size(); ++i) {
        const double level = static_cast<double>(i) / fade;
        s[i] *= level;
        s[s.size() - 1 - i] *= level;
    }
    double peak = 0;
    for (double v : s) {
        peak = std::max(peak, std::abs(v));
    }
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(s[i] * peakLevel / peak));
    }
    return out;
}

void putLittleEndian(std::string &bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

bool writeWave(const std::string &path, const std::vector<std::int16_t> &samples)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    putLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4); // format chunk size
    putLittleEndian(bytes, 1, 2); // PCM
    putLittleEndian(bytes, 1, 2); // mono
    putLittleEndian(bytes, sampleRate, 4);
    putLittleEndian(bytes, sampleRate * 2, 4); // bytes per second
    putLittleEndian(bytes, 2, 2); // block align
    putLittleEndian(bytes, 16, 2); // bits per sample
    bytes += "data";
    putLittleEndian(bytes, dataSize, 4);
    for (std::int16_t v : samples) {
        putLittleEndian(bytes, static_cast<std::uint16_t>(v), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <output directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Sound
    {
        std::string name;
        std::function<Samples()> make;
    };
    std::vector<Sound> sounds;
    for (int d = 0; d <= 9; ++d) {
        sounds.push_back({std::to_string(d), [d] { return digit(d); }});
    }
    sounds.insert(sounds.end(),
                  {{"point", point},
                   {"shikaku", shikaku},
                   {"tasu", [] { return glide(523, 1047); }},
                   {"hiku", [] { return glide(1047, 523); }},
                   {"kake", kake},
                   {"waru", waru},
                   {"wa", wa},
                   {"other", other},
                   {"maru", maru},
                   {"BATSU", batsu},
                   {"goukaku", goukaku},
                   {"hugokaku", hugokaku}});
    for (const Sound &sound : sounds) {
        const std::string path = dir + "/" + sound.name + ".wav";
        if (!writeWave(path, finish(sound.make()))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
