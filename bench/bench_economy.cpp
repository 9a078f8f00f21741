// Unit notation against the straightforward way of computing it; saving a late game (what the
// frame pays, what the writer thread pays) and loading it; reading tables.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/Log.h"

namespace {

// An amount of `digits` decimal digits, not a round number.
Amount AmountOfDigits(int digits) {
    std::string text;
    for (int i = 0; i < digits; ++i) text += static_cast<char>('1' + (i * 7) % 9);
    return Amount::Parse(text);
}

// The display text as a runtime's big-integer type would compute it naively: one division by
// 1000 per unit, keeping the last value below a million for the digit after the point.
std::string NaiveUnit(Amount value) {
    const Amount thousand(1000);
    int index = 0;
    Amount last(0);
    while (value >= thousand) {
        Amount q = value / thousand;
        if (q < thousand) last = value;
        value = q;
        ++index;
    }
    if (index == 0) return value.ToString();
    const int point = last.ToInt32() % 1000 / 100;
    return value.ToString() + "." + std::to_string(point) + BigIntegerManager::Units()[index];
}

void GetUnit(benchmark::State& state) {
    const Amount a = AmountOfDigits(static_cast<int>(state.range(0)));
    BigIntegerManager::GetUnit(a);  // builds the unit table far enough
    for (auto _ : state) benchmark::DoNotOptimize(BigIntegerManager::GetUnit(a));
}
BENCHMARK(GetUnit)->Arg(4)->Arg(30)->Arg(300)->Arg(3000);

void NaiveGetUnit(benchmark::State& state) {
    const Amount a = AmountOfDigits(static_cast<int>(state.range(0)));
    if (NaiveUnit(a) != BigIntegerManager::GetUnit(a)) {
        state.SkipWithError("the naive form disagrees");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(NaiveUnit(a));
}
BENCHMARK(NaiveGetUnit)->Arg(4)->Arg(30)->Arg(300)->Arg(3000);

// Five islands far up their curve, every villager bought, a map full of objects.
void FillLateGame(LoadManager& m) {
    for (int i = 0; i < 5; ++i) m.mapData.island.Add();
    for (int level = 0; level < 400; ++level)
        for (int i = 0; i < 5; ++i) m.mapData.island.Upgrade(i);
    for (auto& slot : m.player.character.unlockCharacters) slot = "Villager";
    auto& b = m.mapData.dynamic_Building;
    for (int i = 0; i < 300; ++i) {
        const float f = static_cast<float>(i);
        b.Dynamic_Building_Create(i % 3 ? "Road_Straight" : "Can", {f * 1.5f, 0, -f}, {0, f * 90, 0});
        b.spawnPosition.push_back({-f, 0, f * 0.25f});
    }
    m.player.resource.current_Gold = Amount(10).Pow(250) * Amount(7);
}

// A data folder of its own for one benchmark, gone afterwards.
struct BenchFolder {
    explicit BenchFolder(const char* name)
        : dir(std::filesystem::temp_directory_path() / name), folder(Clean(dir)) {}
    ~BenchFolder() { std::filesystem::remove_all(dir); }
    static std::filesystem::path Clean(const std::filesystem::path& dir) {
        std::filesystem::remove_all(dir);
        return dir;
    }
    std::filesystem::path dir;
    engine::DataFolder folder;
};

// What an autosave costs the frame that runs it: the snapshot of both records handed to the
// writer thread (which then makes the text, writes, flushes and renames on its own).
void AutosaveMainThread(benchmark::State& state) {
    engine::SetLogQuiet(true);
    BenchFolder bench("bench_economy_autosave");
    LoadManager m(bench.folder, "English");
    m.Load_Data();
    FillLateGame(m);
    for (auto _ : state) {
        m.QueueSave();
        state.PauseTiming();
        m.WaitForSaves();  // the writer's own time, off the frame
        state.ResumeTiming();
    }
}
// Each iteration also waits (untimed) for a real write and flush: a fixed count keeps it short.
BENCHMARK(AutosaveMainThread)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The writer's side of the same save: text, two files written, flushed and renamed.
void AutosaveWriterThread(benchmark::State& state) {
    engine::SetLogQuiet(true);
    BenchFolder bench("bench_economy_writer");
    LoadManager m(bench.folder, "English");
    m.Load_Data();
    FillLateGame(m);
    for (auto _ : state) m.Save_Data();
}
BENCHMARK(AutosaveWriterThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// A late game saved and loaded back; the tables, read once per language, are not read again.
void SaveAndLoadLateGame(benchmark::State& state) {
    engine::SetLogQuiet(true);
    BenchFolder bench("bench_economy_saves");
    engine::DataFolder& folder = bench.folder;
    LoadManager writer(folder, "English");
    writer.Load_Data();
    FillLateGame(writer);
    LoadManager reader(folder, "English");
    for (auto _ : state) {
        writer.Save_Data();
        reader.Load_Data();
        benchmark::DoNotOptimize(reader.mapData.island.gold.data());
    }
    state.counters["bytes"] = static_cast<double>(folder.Read(LoadManager::kMapFile)->size() +
                                                  folder.Read(LoadManager::kPlayerFile)->size());
}
BENCHMARK(SaveAndLoadLateGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Part of every load: the three tables of one language, once read.
void EnableTables(benchmark::State& state) {
    for (auto _ : state) CSVReader::Enable("Korean");
}
BENCHMARK(EnableTables)->Unit(benchmark::kMicrosecond);

// Splitting and reading a table of `rows` rows: time in proportion to its size.
void ParseTable(benchmark::State& state) {
    std::string text = "INDEX,NAME,TEXT,GOLD\n";
    for (int i = 0; i < state.range(0); ++i)
        text += std::to_string(i) + ",Island_" + std::to_string(i) + ",\"a text, with \"\"quotes\"\"\"," +
                std::to_string(i * 7) + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(CSVReader::Parse(text, "bench"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The unit text of amounts far past ZZ: the table grows by what is new, not from scratch.
void GetUnitHugeFirstTime(benchmark::State& state) {
    const Amount a = AmountOfDigits(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BigIntegerManager::GetUnit(a));
}
BENCHMARK(GetUnitHugeFirstTime)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
