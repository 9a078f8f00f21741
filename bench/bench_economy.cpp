// Unit notation against the straightforward way of computing it, and saving and loading a
// late-game record.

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

void SaveAndLoadLateGame(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "bench_economy_saves";
    std::filesystem::remove_all(dir);
    engine::DataFolder folder(dir);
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
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveAndLoadLateGame)->Unit(benchmark::kMillisecond);

// Part of every load: the three tables of one language.
void EnableTables(benchmark::State& state) {
    for (auto _ : state) CSVReader::Enable("Korean");
}
BENCHMARK(EnableTables)->Unit(benchmark::kMillisecond);

}  // namespace
