// Readers of outside data on objects of very many members: a settings file, a downloaded body and a
// locale file, each as large as its reader lets it be. Reading grows linearly with the text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>

#include "core/JsonDataSerializer.h"
#include "core/JsonRecord.h"
#include "locale/LocaleModel.h"
#include "locale/TikoSettings.h"
#include "platform/base/Log.h"

namespace fs = std::filesystem;
using Velto::Serialization::JsonDataSerializer;

namespace {

/// An object with `members` numbered members after `head`.
std::string ManyMembers(const std::string& head, int members) {
    std::string text = "{" + head;
    for (int i = 0; i < members; ++i) text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void SettingsFileLoad(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    const fs::path dir =
        fs::temp_directory_path() / ("readers-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    const std::string text =
        ManyMembers(R"("sfxOn":false,"bgmOn":true,"lang":"fr")", static_cast<int>(state.range(0)));
    std::ofstream(file, std::ios::binary) << text;
    JsonDataSerializer serializer;
    for (auto _ : state) {
        auto loaded = serializer.Load<Tiko::TikoSettings::SaveModel>(file);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(SettingsFileLoad)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

struct Promo {
    std::string id;
    int prio = 0;
    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"id", &Promo::id}, Field{"prio", &Promo::prio}};
    }
};

/// What the download worker does with a body just under the 4 MiB limit.
void DownloadedBodyRead(benchmark::State& state) {
    const std::string text = ManyMembers(R"("id":"zeli","prio":3)", 350000);
    for (auto _ : state) {
        const auto document = JsonDataSerializer::Parse(text);
        Promo promo;
        Velto::Serialization::ReadReport report;
        benchmark::DoNotOptimize(Velto::Serialization::FromJson(*document, promo, report));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DownloadedBodyRead)->Unit(benchmark::kMillisecond);

/// A locale file just under its 1 MiB limit.
void LocaleFileRead(benchmark::State& state) {
    const std::string text = ManyMembers(R"("lang":"en","texts":[{"key":"a","value":"b"}])", 60000);
    for (auto _ : state) {
        const auto document = JsonDataSerializer::Parse(text);
        Velto::LocaleModel model;
        Velto::Serialization::ReadReport report;
        benchmark::DoNotOptimize(Velto::Serialization::FromJson(*document, model, report));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LocaleFileRead)->Unit(benchmark::kMillisecond);

}  // namespace
