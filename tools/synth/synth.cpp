// Makes every sound of the game from code: short, soft effects and two cheerful music loops. Nothing is
// recorded, so the build needs no sound files and every build makes the same bytes.
//
//   synth AUDIO_DIR      writes AUDIO_DIR/sfx/<name>.wav and AUDIO_DIR/bgm/<name>.wav
//
// Everything is 16-bit mono 44.1 kHz WAV. Effects peak at -6 dBFS and the music at -3 dBFS, so no
// effect is ever louder than the music's peaks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSfxPeakDb = -6;
constexpr double kMusicPeakDb = -3;

using Samples = std::vector<double>;

std::size_t SamplesFor(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

// --- small building blocks

/// Cheap deterministic noise; each sound seeds its own so that changing one never changes another.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 1) {}
    double Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s >> 8) / 16777216.0;
    }
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
    double Signed() { return 2 * Next() - 1; }
};

double Hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

/// Raised-cosine ramp from 0 to 1 over `time`: a fast attack without the click of a step.
double Ramp(double t, double time) {
    if (time <= 0 || t >= time) return 1;
    if (t <= 0) return 0;
    return 0.5 - 0.5 * std::cos(kPi * t / time);
}

/// Writes into a buffer; in a loop, anything past the end wraps to the start, so ringing notes at the
/// end of the loop carry over its seam instead of being cut.
struct Canvas {
    Samples& out;
    bool wrap;
    /// Adds part starting at sample first.
    void Mix(std::ptrdiff_t first, const Samples& part) {
        const auto n = static_cast<std::ptrdiff_t>(out.size());
        if (n == 0) return;
        if (!wrap) {
            for (std::size_t i = 0; i < part.size(); ++i) {
                const std::ptrdiff_t at = first + static_cast<std::ptrdiff_t>(i);
                if (at >= n) break;
                if (at >= 0) out[static_cast<std::size_t>(at)] += part[i];
            }
            return;
        }
        auto at = static_cast<std::size_t>(((first % n) + n) % n);
        for (double v : part) {
            out[at] += v;
            if (++at == out.size()) at = 0;
        }
    }
};

std::ptrdiff_t SampleAt(double seconds) {
    return static_cast<std::ptrdiff_t>(std::llround(seconds * kRate));
}

/// One sine partial of a tone: frequency ratio to the fundamental, level, and decay time constant.
struct Partial {
    double ratio;
    double gain;
    double decay;
};

struct Voice {
    std::vector<Partial> partials;
    double attack = 0.003;
    bool damped = false;      // notes fade at their written length instead of ringing on
    double release = 0.04;    // how quickly a damped note fades
    double tremoloHz = 0;     // a slow wobble in loudness, like a vibraphone's
    double tremoloDepth = 0;  // 0..1
};

/// Adds one note. Each partial is a rotating phasor, fast and exact enough for seconds, and stops
/// once it has died away.
void AddNote(Canvas c, double start, double freq, double gain, const Voice& v, double length = 0) {
    double ring = 0;
    for (auto& p : v.partials) ring = std::max(ring, p.decay);
    // Some 50 dB down a tail is lost under the rest of the mix.
    double seconds = std::min(ring * 5.5, 4.0);
    if (v.damped) seconds = std::min(seconds, length + 6 * v.release);
    Samples part(SamplesFor(seconds), 0.0);
    for (auto& p : v.partials) {
        // Partials above the top of the band would fold back as harsh tones.
        if (freq * p.ratio >= 0.45 * kRate) continue;
        const double w = 2 * kPi * freq * p.ratio / kRate, cr = std::cos(w), ci = std::sin(w);
        const double fall = std::exp(-1.0 / (p.decay * kRate));
        // Every partial starts at phase 0, so a note begins from silence rather than a jump.
        double re = 1, im = 0, env = p.gain;
        for (std::size_t i = 0; i < part.size() && env > 1e-5; ++i) {
            part[i] += im * env;
            const double r = re * cr - im * ci;
            im = re * ci + im * cr;
            re = r;
            env *= fall;
        }
    }
    const std::size_t attack = SamplesFor(v.attack), stop = SamplesFor(length);
    const double releaseFall = v.damped ? std::exp(-1.0 / (v.release * kRate)) : 1;
    const double tw = 2 * kPi * v.tremoloHz / kRate, tcr = std::cos(tw), tci = std::sin(tw);
    double released = 1, tre = 1, tim = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        double a = gain;
        if (i < attack) a *= Ramp(static_cast<double>(i), static_cast<double>(attack));
        if (v.damped && i >= stop) a *= (released *= releaseFall);
        if (v.tremoloDepth > 0) {
            a *= 1 - v.tremoloDepth * (0.5 - 0.5 * tre);
            const double r = tre * tcr - tim * tci;
            tim = tre * tci + tim * tcr;
            tre = r;
        }
        part[i] *= a;
    }
    c.Mix(SampleAt(start), part);
}

// The instruments: all sines, rounded and warm.
const Voice kMarimba{{{1, 1.0, 0.45}, {3.93, 0.22, 0.06}, {9.2, 0.05, 0.015}}, 0.002};
const Voice kBell{{{1, 1.0, 0.9}, {2, 0.28, 0.35}, {3, 0.08, 0.15}, {4.2, 0.04, 0.08}}, 0.002};
const Voice kVibes{
    {{1, 1.0, 1.4}, {4, 0.06, 0.2}}, 0.006, true, 0.15, 5.0, 0.25};  // damped at the next chord
const Voice kMelodyBell{kBell.partials, 0.002, true, 0.25};
const Voice kBass{{{1, 1.0, 0.9}, {2, 0.35, 0.35}, {3, 0.08, 0.15}}, 0.008, true, 0.04};

/// Biquad filter (low-pass or band-pass) for shaping noise.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad LowPass(double f, double q) {
        Biquad b;
        b.SetLowPass(f, q);
        return b;
    }
    static Biquad BandPass(double f, double q) {
        Biquad b;
        b.SetBandPass(f, q);
        return b;
    }
    void SetLowPass(double f, double q) {
        const double w = 2 * kPi * f / kRate, alpha = std::sin(w) / (2 * q), cs = std::cos(w), a0 = 1 + alpha;
        b0 = (1 - cs) / 2 / a0, b1 = (1 - cs) / a0, b2 = (1 - cs) / 2 / a0;
        a1 = -2 * cs / a0, a2 = (1 - alpha) / a0;
    }
    void SetBandPass(double f, double q) {
        const double w = 2 * kPi * f / kRate, alpha = std::sin(w) / (2 * q), cs = std::cos(w), a0 = 1 + alpha;
        b0 = alpha / a0, b1 = 0, b2 = -alpha / a0;
        a1 = -2 * cs / a0, a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

/// A small room, so the bells sound like a sunny kitchen rather than a test tone. Combs into
/// all-passes; in a loop it runs twice and keeps the second pass, whose echoes carry over the seam.
void Reverb(Samples& s, double wet, bool loop) {
    struct Comb {
        std::vector<double> buf;
        std::size_t i = 0;
        double low = 0;
    };
    struct AllPass {
        std::vector<double> buf;
        std::size_t i = 0;
    };
    std::vector<Comb> combs;
    for (int d : {1116, 1188, 1277, 1356})
        combs.push_back({std::vector<double>(static_cast<std::size_t>(d))});
    std::vector<AllPass> passes;
    for (int d : {556, 441}) passes.push_back({std::vector<double>(static_cast<std::size_t>(d))});
    const double feedback = 0.8, damping = 0.35;
    Samples out(s.size());
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
        for (std::size_t n = 0; n < s.size(); ++n) {
            const double x = s[n] * 0.25;
            double y = 0;
            for (auto& c : combs) {
                const double d = c.buf[c.i];
                c.low = d * (1 - damping) + c.low * damping;
                c.buf[c.i] = x + c.low * feedback;
                if (++c.i == c.buf.size()) c.i = 0;
                y += d;
            }
            for (auto& a : passes) {
                const double d = a.buf[a.i];
                a.buf[a.i] = y + d * 0.5;
                y = d - y * 0.5;
                if (++a.i == a.buf.size()) a.i = 0;
            }
            out[n] = y;
        }
    }
    for (std::size_t n = 0; n < s.size(); ++n) s[n] = s[n] * (1 - wet) + out[n] * wet;
}

/// Short fades so an effect never starts or ends on a step.
void Edges(Samples& s, double in, double out) {
    const std::size_t ni = std::min(s.size(), SamplesFor(in)), no = std::min(s.size(), SamplesFor(out));
    for (std::size_t i = 0; i < ni; ++i) s[i] *= Ramp(static_cast<double>(i), static_cast<double>(ni));
    for (std::size_t i = 0; i < no; ++i)
        s[s.size() - 1 - i] *= Ramp(static_cast<double>(i), static_cast<double>(no));
}

void Normalise(Samples& s, double peakDb) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    const double g = std::pow(10.0, peakDb / 20) / peak;
    for (double& v : s) v *= g;
}

void WriteWav(const std::filesystem::path& file, const Samples& s) {
    std::vector<unsigned char> b;
    auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    le(36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le(16, 4), le(1, 2), le(1, 2), le(kRate, 4), le(kRate * 2, 4), le(2, 2), le(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    le(dataBytes, 4);
    for (double v : s) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        le(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))), 2);
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

/// A tone whose pitch glides (bubbles, thumps): frequency and loudness as functions of time.
void AddGlide(Canvas c, double start, double seconds, const std::function<double(double)>& freq,
              const std::function<double(double)>& amp) {
    double phase = 0;
    Samples part(SamplesFor(seconds));
    for (std::size_t i = 0; i < part.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        part[i] = amp(t) * std::sin(phase);
        phase += 2 * kPi * freq(t) / kRate;
    }
    c.Mix(SampleAt(start), part);
}

/// Filtered noise shaped by an envelope; `filter` sees the time so it can sweep.
void AddNoise(Canvas c, double start, double seconds, Rng& rng, const std::function<double(double)>& amp,
              const std::function<double(double, double)>& filter) {
    Samples part(SamplesFor(seconds));
    for (std::size_t i = 0; i < part.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        part[i] = amp(t) * filter(rng.Signed(), t);
    }
    c.Mix(SampleAt(start), part);
}

Samples Silence(double seconds) {
    return Samples(SamplesFor(seconds), 0.0);
}

// --- effects

Samples Tap() {
    Samples s = Silence(0.14);
    Canvas c{s, false};
    AddGlide(
        c, 0, 0.14, [](double t) { return 620 + 480 * std::exp(-t / 0.012); },
        [](double t) { return Ramp(t, 0.0015) * std::exp(-t / 0.028); });
    AddGlide(
        c, 0, 0.14, [](double t) { return 310 + 200 * std::exp(-t / 0.012); },
        [](double t) { return 0.35 * Ramp(t, 0.002) * std::exp(-t / 0.035); });
    return s;
}

Samples Pop() {
    Samples s = Silence(0.2);
    Canvas c{s, false};
    // A bubble: a sine that rises as it bursts.
    AddGlide(
        c, 0, 0.2, [](double t) { return 330 * std::pow(3.4, std::min(t / 0.07, 1.0)); },
        [](double t) { return Ramp(t, 0.002) * std::exp(-t / 0.045); });
    AddGlide(
        c, 0, 0.2, [](double t) { return 660 * std::pow(3.4, std::min(t / 0.07, 1.0)); },
        [](double t) { return 0.12 * Ramp(t, 0.002) * std::exp(-t / 0.025); });
    return s;
}

void AddBubble(Canvas c, double start, double f0, double gain, double life) {
    AddGlide(
        c, start, life * 4, [=](double t) { return f0 * (1 + 1.6 * std::min(t / life, 1.0)); },
        [=](double t) { return gain * Ramp(t, 0.003) * std::exp(-t / life); });
}

Samples Pour() {
    const double len = 1.6;
    Samples s = Silence(len);
    Canvas c{s, false};
    Rng rng(0x9017);
    auto body = [=](double t) { return Ramp(t, 0.15) * std::min(1.0, (len - t) / 0.35); };
    Biquad lp = Biquad::LowPass(700, 0.7);
    AddNoise(
        c, 0, len, rng, [&](double t) { return 0.35 * body(t); }, [&](double x, double) { return lp(x); });
    for (double t = 0.02; t < len - 0.2; t += rng.Range(0.015, 0.045))
        AddBubble(c, t, rng.Range(280, 900), 0.22 * body(t) * rng.Range(0.5, 1.0), rng.Range(0.012, 0.03));
    return s;
}

Samples Crack() {
    Samples s = Silence(0.35);
    Canvas c{s, false};
    Rng rng(0xC4AC);
    const double hits[][2] = {{0.0, 1.0}, {0.045, 0.7}, {0.085, 0.45}, {0.12, 0.25}};
    for (auto& h : hits) {
        Biquad bp = Biquad::BandPass(rng.Range(1800, 2800), 2.5);
        Biquad soft = Biquad::LowPass(5000, 0.7);
        AddNoise(
            c, h[0], 0.05, rng, [&](double t) { return 2.2 * h[1] * Ramp(t, 0.0008) * std::exp(-t / 0.005); },
            [&](double x, double) { return soft(bp(x)); });
    }
    AddGlide(
        c, 0, 0.12, [](double t) { return 260 - 80 * std::min(t / 0.05, 1.0); },
        [](double t) { return 0.35 * Ramp(t, 0.001) * std::exp(-t / 0.02); });
    return s;
}

Samples Stir() {
    const double len = 1.25;
    Samples s = Silence(len);
    Canvas c{s, false};
    Rng rng(0x5719);
    Biquad bp = Biquad::BandPass(1100, 0.9), soft = Biquad::LowPass(3000, 0.7);
    const double circle = 1.6;  // turns of the spoon per second
    AddNoise(
        c, 0, len, rng,
        [=](double t) {
            const double swirl = 0.5 - 0.5 * std::cos(2 * kPi * circle * t);
            return 0.9 * swirl * swirl * Ramp(t, 0.05) * std::min(1.0, (len - t) / 0.15);
        },
        [&](double x, double) { return soft(bp(x)); });
    // The spoon touches the bowl once a turn.
    for (double t = 0.5 / circle; t < len - 0.1; t += 1 / circle) AddNote(c, t, 2350, 0.05, kBell);
    return s;
}

Samples Whirr() {
    // The hand mixer's motor: a soft buzz with the beaters' flutter. The game replays it while the
    // mixer moves, so it is short and starts and ends quietly.
    Samples s = Silence(0.9);
    const double f0 = 118, wobbleHz = 6, beatersHz = 29;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = 2 * kPi * f0 * t + 0.6 * std::sin(2 * kPi * wobbleHz * t);
        double v = 0;
        for (int k = 1; k <= 10; ++k) v += std::sin(k * phase) / std::pow(k, 1.8);
        v *= 0.8 + 0.2 * std::sin(2 * kPi * beatersHz * t);
        v += 0.06 * std::sin(8 * phase);  // the little whine of the motor
        s[i] = v;
    }
    Edges(s, 0.02, 0.06);
    return s;
}

Samples Freeze() {
    const double len = 1.5;
    Samples s = Silence(len);
    Canvas c{s, false};
    Rng rng(0xF2EE);
    Biquad bp = Biquad::BandPass(4000, 1.5), soft = Biquad::LowPass(5500, 0.7);
    int step = 0;
    AddNoise(
        c, 0, len, rng,
        [=](double t) { return 0.5 * Ramp(t, 0.25) * std::exp(-std::max(0.0, t - 0.25) / 0.35); },
        [&](double x, double t) {
            if (step++ % 32 == 0)
                bp.SetBandPass(4200 * std::pow(1500.0 / 4200.0, std::min(t / 1.0, 1.0)), 1.5);
            return soft(bp(x));
        });
    // Ice crystals: high glassy pings scattered over the swell.
    for (int i = 0; i < 14; ++i) {
        const double t = rng.Range(0.05, 0.9);
        AddNote(c, t, rng.Range(2600, 5200), 0.06 * (1 - t), kBell);
    }
    Reverb(s, 0.3, false);
    return s;
}

// C major pentatonic: any handful of these notes sounds happy together.
double Pentatonic(Rng& rng, int lowOctave, int octaves) {
    static const int steps[] = {0, 2, 4, 7, 9};
    const int octave = lowOctave + static_cast<int>(rng.Next() * octaves);
    return Hz(12 * (octave + 1) + steps[static_cast<int>(rng.Next() * 5)]);
}

Samples Swish() {
    // A soft breath of air that rises and falls: the page turning behind the cover.
    const double len = 0.45;
    Samples s = Silence(len);
    Canvas c{s, false};
    Rng rng(0x5715);
    Biquad bp = Biquad::BandPass(600, 1.2);
    AddNoise(
        c, 0, len, rng,
        [=](double t) {
            return 0.5 * std::sin(kPi * std::min(t / len, 1.0)) * std::sin(kPi * std::min(t / len, 1.0));
        },
        [&](double x, double t) {
            bp.SetBandPass(500 + 1900 * std::sin(kPi * std::min(t / len, 1.0)), 1.2);
            return bp(x);
        });
    return s;
}

Samples Ding() {
    // Two bells a fifth apart, rising: "here we are".
    Samples s = Silence(1.1);
    Canvas c{s, false};
    AddNote(c, 0, Hz(79), 0.28, kBell);    // G5
    AddNote(c, 0.11, Hz(86), 0.3, kBell);  // D6
    Reverb(s, 0.22, false);
    return s;
}

Samples Sparkle() {
    Samples s = Silence(1.0);
    Canvas c{s, false};
    Rng rng(0x5FA2);
    for (int i = 0; i < 12; ++i) {
        const double t = 0.5 * i / 12 + rng.Range(0, 0.02);
        AddNote(c, t, Pentatonic(rng, 6, 2), 0.25 * (1 - 0.05 * i), kBell);
    }
    Reverb(s, 0.25, false);
    return s;
}

Samples Plop() {
    // Something soft landing in cream: a low round bubble that sinks, then a little one rising.
    Samples s = Silence(0.3);
    Canvas c{s, false};
    AddGlide(
        c, 0, 0.3, [](double t) { return 210 - 90 * std::min(t / 0.08, 1.0); },
        [](double t) { return Ramp(t, 0.004) * std::exp(-t / 0.05); });
    AddBubble(c, 0.05, 520, 0.25, 0.025);
    return s;
}

Samples Whoop() {
    // A friendly slide up: the spoon or the mixer has come to the bowl.
    Samples s = Silence(0.35);
    Canvas c{s, false};
    AddGlide(
        c, 0, 0.35, [](double t) { return 300 * std::pow(2.2, std::min(t / 0.22, 1.0)); },
        [](double t) { return Ramp(t, 0.02) * std::exp(-t / 0.12); });
    AddGlide(
        c, 0, 0.35, [](double t) { return 600 * std::pow(2.2, std::min(t / 0.22, 1.0)); },
        [](double t) { return 0.15 * Ramp(t, 0.02) * std::exp(-t / 0.08); });
    Reverb(s, 0.15, false);
    return s;
}

Samples Bite() {
    Samples s = Silence(0.28);
    Canvas c{s, false};
    Rng rng(0xB17E);
    Biquad lp = Biquad::LowPass(1800, 0.8);
    AddNoise(
        c, 0, 0.22, rng,
        [](double t) {
            // A few quick crunches inside one bite.
            const double grain = 0.55 + 0.45 * std::cos(2 * kPi * 38 * t);
            return 1.4 * grain * Ramp(t, 0.002) * std::exp(-t / 0.06);
        },
        [&](double x, double) { return lp(x); });
    AddGlide(
        c, 0, 0.2, [](double t) { return 190 - 70 * std::min(t / 0.1, 1.0); },
        [](double t) { return 0.4 * Ramp(t, 0.003) * std::exp(-t / 0.05); });
    return s;
}

Samples Chime() {
    Samples s = Silence(1.6);
    Canvas c{s, false};
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) AddNote(c, 0.09 * i, Hz(notes[i]), 0.3, kBell);
    Reverb(s, 0.25, false);
    return s;
}

Samples Cheer() {
    Samples s = Silence(1.8);
    Canvas c{s, false};
    const int run[] = {67, 72, 76, 79};  // G5 C6 E6 G6, a quick run up
    for (int i = 0; i < 4; ++i) AddNote(c, 0.07 * i, Hz(run[i]), 0.3, kMarimba);
    for (int n : {72, 76, 79, 84}) AddNote(c, 0.32, Hz(n), 0.2, kBell);
    AddNote(c, 0.32, Hz(48), 0.35, kBass, 0.6);
    Rng rng(0xC7EE);
    for (int i = 0; i < 10; ++i) AddNote(c, 0.35 + 0.06 * i, Pentatonic(rng, 6, 2), 0.08, kBell);
    Reverb(s, 0.25, false);
    return s;
}

Samples Shutter() {
    // A toy camera: a soft click, the little whirr of the shutter, and a second click.
    Samples s = Silence(0.32);
    Canvas c{s, false};
    Rng rng(0x5407);
    Biquad lp = Biquad::LowPass(2600, 0.7);
    for (double at : {0.0, 0.11}) {
        AddNoise(
            c, at, 0.05, rng, [](double t) { return 0.9 * Ramp(t, 0.001) * std::exp(-t / 0.008); },
            [&](double x, double) { return lp(x); });
        AddGlide(
            c, at, 0.06, [at](double t) { return (at > 0 ? 900 : 700) - 300 * std::min(t / 0.04, 1.0); },
            [](double t) { return 0.25 * Ramp(t, 0.002) * std::exp(-t / 0.015); });
    }
    Biquad bp = Biquad::BandPass(1400, 2.0);
    AddNoise(
        c, 0.02, 0.08, rng, [](double t) { return 0.18 * std::sin(kPi * std::min(t / 0.08, 1.0)); },
        [&](double x, double) { return bp(x); });
    return s;
}

Samples Fanfare() {
    // "All gone!": a little brassy call up the chord, a held major chord and a shower of twinkles.
    Samples s = Silence(2.6);
    Canvas c{s, false};
    const Voice horn{{{1, 1.0, 0.5}, {2, 0.45, 0.3}, {3, 0.22, 0.2}, {4, 0.1, 0.12}}, 0.012, true, 0.08};
    struct N {
        double t;
        int midi;
        double len;
    };
    const N call[] = {{0.0, 67, 0.1}, {0.12, 67, 0.1}, {0.24, 72, 0.18}, {0.46, 76, 0.16}, {0.66, 79, 0.9}};
    for (auto& n : call) {
        AddNote(c, n.t, Hz(n.midi), 0.3, horn, n.len);
        AddNote(c, n.t, Hz(n.midi - 12), 0.12, horn, n.len);
    }
    for (int n : {60, 64, 67, 72}) AddNote(c, 0.66, Hz(n), 0.14, kVibes, 1.2);
    AddNote(c, 0.66, Hz(48), 0.35, kBass, 1.1);
    Rng rng(0xFA7E);
    for (int i = 0; i < 14; ++i) AddNote(c, 0.8 + 0.07 * i, Pentatonic(rng, 6, 2), 0.07, kBell);
    Reverb(s, 0.25, false);
    return s;
}

Samples Fill() {
    // The yummy meter filling up: soft marimba notes climbing for as long as the bar grows.
    Samples s = Silence(1.9);
    Canvas c{s, false};
    const int steps[] = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84};  // C major pentatonic, upwards
    for (int i = 0; i < 11; ++i) AddNote(c, 0.13 * i, Hz(steps[i]), 0.12 + 0.012 * i, kMarimba);
    Reverb(s, 0.2, false);
    return s;
}

Samples Jingle() {
    Samples s = Silence(1.7);
    Canvas c{s, false};
    struct N {
        double t;
        int midi;
    };
    const N tune[] = {{0.0, 72}, {0.14, 76}, {0.28, 79}, {0.42, 81}, {0.56, 79}};  // C E G A G
    for (auto& n : tune) {
        AddNote(c, n.t, Hz(n.midi), 0.3, kMarimba);
        AddNote(c, n.t, Hz(n.midi + 12), 0.08, kBell);
    }
    for (int n : {72, 76, 79, 84}) AddNote(c, 0.8, Hz(n), 0.17, kBell);
    AddNote(c, 0.8, Hz(48), 0.35, kBass, 0.7);
    Reverb(s, 0.22, false);
    return s;
}

Samples Welcome() {
    // "Hel-lo there!": a soft call up and a little answer down, on marimba over a warm chord.
    Samples s = Silence(1.9);
    Canvas c{s, false};
    struct N {
        double t;
        int midi;
        double gain;
    };
    const N tune[] = {{0.0, 67, 0.26}, {0.16, 72, 0.28}, {0.42, 76, 0.3}, {0.62, 74, 0.24}, {0.78, 79, 0.3}};
    for (auto& n : tune) {
        AddNote(c, n.t, Hz(n.midi), n.gain, kMarimba);
        AddNote(c, n.t, Hz(n.midi + 12), 0.06, kBell);
    }
    for (int n : {72, 76, 79}) AddNote(c, 0.78, Hz(n), 0.12, kBell);
    AddNote(c, 0.78, Hz(48), 0.3, kBass, 0.8);
    Reverb(s, 0.24, false);
    return s;
}

// --- the panda's voice

/// How a line's pitch moves: a question rises at its end, a cheer jumps from syllable to syllable.
enum class Contour { Tell, Ask, Cheer, Hello, Hum };

/// The panda's babble: a few soft sung syllables of no language, a child-high voice through two
/// vowel formants, with a pitch that follows the contour of the line it goes with.
Samples PandaTalk(int syllables, Contour contour, std::uint32_t seed) {
    Rng rng(seed);
    const double base = 330;  // about E4: high and friendly, but not a squeak
    struct Vowel {
        double f1, f2;
    };
    // a, o, u, e, i as a small child says them; a hum keeps the lips closed.
    const Vowel vowels[] = {{850, 1450}, {560, 1000}, {400, 950}, {600, 2000}, {380, 2400}};
    const Vowel hum{280, 900};
    std::vector<double> lengths;
    double total = 0.06;
    for (int i = 0; i < syllables; ++i) {
        double d = rng.Range(0.11, 0.15);
        const bool last = i + 1 == syllables;
        if (last) d *= contour == Contour::Hum ? 3.2 : contour == Contour::Tell ? 1.3 : 1.7;
        lengths.push_back(d);
        total += d + 0.035;
    }
    Samples s = Silence(total + 0.12);
    Canvas c{s, false};
    double t0 = 0.02;
    for (int i = 0; i < syllables; ++i) {
        const double len = lengths[static_cast<std::size_t>(i)];
        const double u = syllables > 1 ? static_cast<double>(i) / (syllables - 1) : 1;  // place in the line
        const bool last = i + 1 == syllables;
        // Each syllable's own pitch, and the glide it makes; 1 is the voice's base.
        double from = 1, to = 1;
        switch (contour) {
            case Contour::Tell:
                from = 1.08 - 0.14 * u + (i == 1 ? 0.1 : 0);
                to = from - (last ? 0.12 : 0.03);
                break;
            case Contour::Ask:
                from = 1.0 + 0.04 * u;
                to = last ? 1.45 : from + 0.02;
                break;
            case Contour::Cheer: {
                const double jumps[] = {1.0, 1.5, 1.25, 1.68, 1.33};
                from = jumps[i % 5];
                to = last ? 1.9 : from * 1.04;
                break;
            }
            case Contour::Hello:
                from = i % 2 ? 1.34 : 1.05;
                to = last ? 1.0 : from + 0.04;
                break;
            case Contour::Hum:
                from = 1.12 - 0.1 * u;
                to = last ? 0.92 : from;
                break;
        }
        const Vowel v = contour == Contour::Hum ? hum : vowels[static_cast<int>(rng.Next() * 5) % 5];
        Biquad f1 = Biquad::BandPass(v.f1, 5), f2 = Biquad::BandPass(v.f2, 7),
               soft = Biquad::LowPass(3200, 0.7);
        Samples part(SamplesFor(len + 0.05), 0.0);
        double phase = 0;
        const double vibratoHz = 5.5, attack = 0.018, release = 0.05;
        for (std::size_t n = 0; n < part.size(); ++n) {
            const double t = static_cast<double>(n) / kRate;
            const double k = std::min(t / len, 1.0);
            const double glide = from + (to - from) * (0.5 - 0.5 * std::cos(kPi * k));
            const double f = base * glide * (1 + 0.012 * std::sin(2 * kPi * vibratoHz * t));
            phase += 2 * kPi * f / kRate;
            // A soft glottal buzz: harmonics falling away, none above the formants' reach.
            double src = 0;
            for (int h = 1; h <= 12 && h * f < 5000; ++h) src += std::sin(h * phase) / std::pow(h, 1.3);
            double env = Ramp(t, attack);
            if (t > len) env *= std::exp(-(t - len) / (release / 3));
            // A little dip at the start of each syllable reads as a soft consonant ("ba", "da").
            env *= 0.75 + 0.25 * Ramp(t, 0.045);
            const double voiced =
                contour == Contour::Hum ? 0.7 * src + 0.3 * f1(src) : 0.25 * src + f1(src) + 0.6 * f2(src);
            part[n] = env * soft(voiced);
        }
        c.Mix(SampleAt(t0), part);
        t0 += len + 0.035;
    }
    Reverb(s, 0.12, false);
    return s;
}

// --- music

int PitchClass(const std::string& name, std::size_t& i) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (i >= name.size() || name[i] < 'A' || name[i] > 'G') throw std::runtime_error("bad note " + name);
    int pc = base[name[i++] - 'A'];
    if (i < name.size() && name[i] == '#') ++pc, ++i;
    if (i < name.size() && name[i] == 'b') --pc, ++i;
    return pc;
}

struct Chord {
    int root;                // pitch class
    std::vector<int> tones;  // semitones above the root
};

Chord ParseChord(const std::string& symbol) {
    std::size_t i = 0;
    Chord ch{PitchClass(symbol, i), {0, 4, 7}};
    if (i < symbol.size() && symbol[i] == 'm') ch.tones = {0, 3, 7}, ++i;
    if (i < symbol.size() && symbol[i] == '7') ch.tones.push_back(10), ++i;
    if (i != symbol.size()) throw std::runtime_error("bad chord " + symbol);
    return ch;
}

struct MelodyNote {
    double beat;  // from the start of the song
    double beats;
    int midi;  // -1: rest
};

/// Bars of "E5:1 G5:0.5 r:0.5 ..." (note, octave, length in beats); each bar must fill four beats.
std::vector<MelodyNote> ParseMelody(const std::vector<std::string>& bars) {
    std::vector<MelodyNote> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        std::istringstream in(bars[bar]);
        std::string tok;
        double beat = 0;
        while (in >> tok) {
            const auto colon = tok.find(':');
            if (colon == std::string::npos) throw std::runtime_error("bad melody token " + tok);
            const double len = std::stod(tok.substr(colon + 1));
            const std::string name = tok.substr(0, colon);
            int midi = -1;
            if (name != "r") {
                std::size_t i = 0;
                const int pc = PitchClass(name, i);
                midi = 12 * (std::stoi(name.substr(i)) + 1) + pc;
            }
            notes.push_back({4.0 * static_cast<double>(bar) + beat, len, midi});
            beat += len;
        }
        if (std::abs(beat - 4) > 1e-9)
            throw std::runtime_error("bar " + std::to_string(bar + 1) + " is not 4 beats");
    }
    return notes;
}

/// The chord's root placed so that it falls between lowest and lowest + 11.
int RootIn(const Chord& ch, int lowest) {
    return lowest + ((ch.root - lowest) % 12 + 12) % 12;
}

struct Song {
    double bpm;
    std::vector<std::string> chords;  // one a bar
    std::vector<std::string> melody;  // one a bar
    std::uint32_t seed;
    bool bouncy;  // the game's livelier arrangement; the menu's is calmer
};

Samples Render(const Song& song) {
    if (song.chords.size() != song.melody.size())
        throw std::runtime_error("chords and melody differ in bars");
    const double beat = 60.0 / song.bpm;
    const auto bars = static_cast<double>(song.chords.size());
    Samples s = Silence(bars * 4 * beat);
    Canvas c{s, true};
    Rng rng(song.seed);
    // A touch of looseness in time and loudness keeps the loop from sounding mechanical.
    auto when = [&](double b) { return b * beat + rng.Range(-0.004, 0.004); };
    auto vel = [&](double g) { return g * rng.Range(0.88, 1.0); };

    for (auto& n : ParseMelody(song.melody)) {
        if (n.midi < 0) continue;
        const double t = when(n.beat);
        if (song.bouncy) {
            AddNote(c, t, Hz(n.midi), vel(0.42), kMarimba);
            AddNote(c, t, Hz(n.midi + 12), vel(0.07), kBell);
        } else {
            AddNote(c, t, Hz(n.midi), vel(0.34), kBell);
            AddNote(c, t, Hz(n.midi - 12), vel(0.16), kMarimba);
        }
    }

    for (std::size_t bar = 0; bar < song.chords.size(); ++bar) {
        const Chord ch = ParseChord(song.chords[bar]);
        const double b0 = 4.0 * static_cast<double>(bar);
        const int root = RootIn(ch, 53);  // F3..E4: under the tune, above the bass
        const int bass = RootIn(ch, 40);  // E2..D#3
        if (song.bouncy) {
            // Marimba eighths over the chord, a bass that skips, a soft thump and a shaker.
            const int pattern[] = {0, 2, 4, 2, 5, 2, 4, 2};
            std::vector<int> up;
            for (int o : {0, 12})
                for (std::size_t k = 0; k < 3; ++k) up.push_back(root + ch.tones[k] + o);
            for (int e = 0; e < 8; ++e)
                AddNote(c, when(b0 + 0.5 * e), Hz(up[static_cast<std::size_t>(pattern[e])]), vel(0.1),
                        kMarimba);
            const double hops[][3] = {{0, 0, 1}, {1.5, 0, 0.5}, {2, 7, 1}, {3.5, 12, 0.5}};
            for (auto& h : hops)
                AddNote(c, when(b0 + h[0]), Hz(bass + h[1]), vel(0.34), kBass, h[2] * beat * 0.9);
            for (double k : {0.0, 2.0})
                AddGlide(
                    c, (b0 + k) * beat, 0.3, [](double t) { return 48 + 62 * std::exp(-t / 0.03); },
                    [](double t) { return 0.3 * Ramp(t, 0.002) * std::exp(-t / 0.09); });
            for (int e = 0; e < 8; ++e) {
                Biquad bp = Biquad::BandPass(7000, 1.2);
                const double g = e % 2 ? 0.1 : 0.05;
                AddNoise(
                    c, (b0 + 0.5 * e) * beat, 0.06, rng,
                    [=](double t) { return g * Ramp(t, 0.002) * std::exp(-t / 0.012); },
                    [&](double x, double) { return bp(x); });
            }
        } else {
            // Soft vibraphone chords on one and three, a plain bass, a shaker on two and four.
            for (double k : {0.0, 2.0})
                for (std::size_t n = 0; n < ch.tones.size(); ++n)
                    AddNote(c, when(b0 + k) + 0.012 * static_cast<double>(n), Hz(root + ch.tones[n]),
                            vel(0.085), kVibes, 2 * beat);
            AddNote(c, when(b0), Hz(bass), vel(0.34), kBass, 1.8 * beat);
            AddNote(c, when(b0 + 2), Hz(bass + 7), vel(0.28), kBass, 1.8 * beat);
            for (double k : {1.0, 3.0}) {
                Biquad bp = Biquad::BandPass(6500, 1.0);
                AddNoise(
                    c, (b0 + k) * beat, 0.08, rng,
                    [](double t) { return 0.06 * Ramp(t, 0.004) * std::exp(-t / 0.02); },
                    [&](double x, double) { return bp(x); });
            }
        }
    }
    Reverb(s, 0.2, true);
    return s;
}

Samples Menu() {
    return Render({100,
                   {"C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Em", "Am", "Dm", "G", "C", "G"},
                   {
                       "E5:1 G5:1 C6:1.5 G5:0.5",
                       "A5:1 C6:1 E5:2",
                       "F5:1 A5:1 C6:1 A5:1",
                       "G5:2 D5:1 r:1",
                       "E5:1 G5:1 C6:1 E6:1",
                       "D6:1 C6:1 A5:2",
                       "A5:0.5 G5:0.5 F5:1 A5:1 C6:1",
                       "B5:2 G5:1 r:1",
                       "A5:1.5 G5:0.5 F5:1 A5:1",
                       "G5:1.5 F5:0.5 E5:1 D5:1",
                       "E5:1 G5:1 B5:1 G5:1",
                       "A5:2 C6:1 r:1",
                       "D5:1 F5:1 A5:1 D6:1",
                       "B5:1 A5:1 G5:1 F5:1",
                       "E5:1 G5:1 C6:2",
                       "D6:1 B5:1 G5:1 r:1",
                   },
                   0x3E7A,
                   false});
}

Samples Game() {
    return Render({120,
                   {"G", "Em", "C", "D", "G", "Em", "C", "D", "C", "D", "Bm", "Em", "C", "D", "G", "D"},
                   {
                       "G5:0.5 A5:0.5 B5:1 D6:1 B5:1",
                       "E6:1 D6:0.5 B5:0.5 G5:2",
                       "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1",
                       "F#5:1 A5:1 D6:2",
                       "G5:0.5 A5:0.5 B5:1 D6:1 G6:1",
                       "E6:1 D6:0.5 B5:0.5 B5:1 G5:1",
                       "C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 G5:1",
                       "A5:1.5 F#5:0.5 D5:2",
                       "E5:1 G5:1 C6:1 E6:1",
                       "D6:1.5 C6:0.5 A5:1 F#5:1",
                       "D5:1 F#5:1 B5:1 D6:1",
                       "E6:1.5 D6:0.5 B5:2",
                       "C6:0.5 D6:0.5 E6:1 C6:1 A5:1",
                       "D6:1 C6:0.5 A5:0.5 F#5:1 A5:1",
                       "G5:1 B5:1 D6:1 B5:1",
                       "A5:1 F#5:1 D5:1 r:1",
                   },
                   0x6A3E,
                   true});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth AUDIO_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    struct Sound {
        const char* name;
        Samples (*make)();
        double peakDb = kSfxPeakDb;
    };
    // The motor runs for seconds at a time: at the others' peak it would drown the music.
    const Sound effects[] = {
        {"tap", Tap},     {"pop", Pop},          {"pour", Pour},       {"crack", Crack},
        {"stir", Stir},   {"whirr", Whirr, -12}, {"freeze", Freeze},   {"sparkle", Sparkle},
        {"bite", Bite},   {"chime", Chime},      {"cheer", Cheer},     {"jingle", Jingle},
        {"swish", Swish}, {"ding", Ding},        {"plop", Plop},       {"whoop", Whoop},
        {"fill", Fill},   {"welcome", Welcome},  {"shutter", Shutter}, {"fanfare", Fanfare}};
    const Sound music[] = {{"menu", Menu, kMusicPeakDb}, {"game", Game, kMusicPeakDb}};
    // One babble for every line the panda says (assets/data/panda.json names them): as many
    // syllables as the line has words, its tune by what the line does. Softer than the effects.
    struct Talk {
        const char* name;
        int syllables;
        Contour contour;
    };
    const Talk talks[] = {
        {"panda_hello", 4, Contour::Hello},      {"panda_choose_one_flavor", 4, Contour::Ask},
        {"panda_tap_to_eat", 4, Contour::Tell},  {"panda_well_done", 2, Contour::Cheer},
        {"panda_fantastic", 3, Contour::Cheer},  {"panda_yummy", 2, Contour::Hum},
        {"panda_tada", 4, Contour::Hum},         {"panda_pour", 4, Contour::Tell},
        {"panda_stir", 3, Contour::Tell},        {"panda_choose_flavor", 3, Contour::Ask},
        {"panda_mix", 3, Contour::Tell},         {"panda_freeze", 3, Contour::Hello},
        {"panda_choose_cone", 3, Contour::Ask},  {"panda_add_scoops", 3, Contour::Ask},
        {"panda_add_toppings", 3, Contour::Ask},
    };
    try {
        for (auto& e : effects) {
            Samples s = e.make();
            Edges(s, 0.001, 0.02);
            Normalise(s, e.peakDb);
            WriteWav(dir / "sfx" / (std::string(e.name) + ".wav"), s);
        }
        std::uint32_t seed = 0x9A4D;
        for (auto& t : talks) {
            Samples s = PandaTalk(t.syllables, t.contour, seed += 0x101);
            Edges(s, 0.001, 0.02);
            Normalise(s, -8);
            WriteWav(dir / "sfx" / (std::string(t.name) + ".wav"), s);
        }
        for (auto& m : music) {
            Samples s = m.make();
            Normalise(s, m.peakDb);
            WriteWav(dir / "bgm" / (std::string(m.name) + ".wav"), s);
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "synth: %s\n", ex.what());
        return 1;
    }
    return 0;
}
