// Save-file costs against bare file work on the same bytes, in the same run:
//   - a maps file of 22 records, each with a saved match of 40 towers and 10 iron maidens:
//     SaveMapData (encode + atomic replace) and LoadMapData (read + decode) against a bare
//     write and a bare read of exactly the file's bytes, and the encoding and decoding alone;
//   - the statistics file, rewritten every second during play: SaveStats (encode + atomic
//     replace) against the same atomic replace of the already encoded bytes. The target is a
//     ratio of at most 3.
// The ratios are printed at the end (of the medians when run with --benchmark_repetitions).
// Files go to a fresh folder under the system's temporary folder; nothing is synced to disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "persistence/record_codec.h"
#include "persistence/save_load.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"

namespace {

using namespace dw;

MapDataList FullMaps() {
    MapDataList maps;
    for (int m = 0; m < 22; ++m) {
        MapProgressData p;
        p.health = 80;
        p.money = 5000 + m;
        p.roundNumber = 31;
        p.difficulty = "hard";
        p.towersData.emplace();
        for (int t = 0; t < 40; ++t) {
            TowerData d;
            d.position = {0.25f * t, -0.5f * t, 0.0f};
            d.rotation = {0.0f, 0.0f, 0.7071068f, 0.7071068f};
            d.towerType = t % 3 == 0 ? "Crossbow" : t % 3 == 1 ? "Catapult" : "Dual Blaster";
            d.killCount = 17 * t;
            d.firstUpgradePathLevel = t % 4;
            d.secondUpgradePathLevel = t % 3;
            d.moneyMade = 40 * t;
            p.towersData->push_back(d);
        }
        p.ironMaidens.emplace();
        for (int i = 0; i < 10; ++i) {
            Placeable iron;
            iron.position = {-1.0f * i, 2.0f, 0.0f};
            p.ironMaidens->push_back(iron);
        }
        auto map = std::make_shared<MapData>("Map " + std::to_string(m), m % 2 == 0, false, "hard",
                                             1000 * m, p);
        map->SetChallengeWon(m);
        maps.push_back(map);
    }
    return maps;
}

// A temporary data folder for the whole run.
class Folder {
  public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        store::SetDataFolder(path);
    }
    ~Folder() {
        store::SetDataFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BareWrite(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
}

// The whole file, as large as it is.
std::string BareRead(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        out.resize(done);
    }
    ::close(fd);
    return out;
}

void BM_MapsSave(benchmark::State& state) {
    TheFolder();
    const MapDataList maps = FullMaps();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::SaveMapData(maps));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(RecordCodec::EncodeMaps(maps).size()));
}
BENCHMARK(BM_MapsSave);

void BM_MapsBareWrite(benchmark::State& state) {
    const std::filesystem::path path = TheFolder().path / "bare.data";
    const std::string bytes = RecordCodec::EncodeMaps(FullMaps());
    for (auto _ : state) BareWrite(path, bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MapsBareWrite);

void BM_MapsAtomicReplaceOfEncodedBytes(benchmark::State& state) {
    const std::filesystem::path path = TheFolder().path / "bare.data";
    const std::string bytes = RecordCodec::EncodeMaps(FullMaps());
    for (auto _ : state) benchmark::DoNotOptimize(store::WriteFileAtomic(path, bytes));
}
BENCHMARK(BM_MapsAtomicReplaceOfEncodedBytes);

void BM_MapsEncode(benchmark::State& state) {
    const MapDataList maps = FullMaps();
    for (auto _ : state) benchmark::DoNotOptimize(RecordCodec::EncodeMaps(maps));
}
BENCHMARK(BM_MapsEncode);

void BM_MapsLoad(benchmark::State& state) {
    TheFolder();
    SaveLoad::SaveMapData(FullMaps());
    for (auto _ : state) {
        auto maps = SaveLoad::LoadMapData();
        if (!maps || maps->size() != 22) state.SkipWithError("the maps file did not load");
        benchmark::DoNotOptimize(maps);
    }
}
BENCHMARK(BM_MapsLoad);

void BM_MapsBareRead(benchmark::State& state) {
    const std::filesystem::path path = TheFolder().path / "bare.data";
    const std::string bytes = RecordCodec::EncodeMaps(FullMaps());
    BareWrite(path, bytes);
    if (BareRead(path) != bytes) state.SkipWithError("the bare read did not give the file back");
    for (auto _ : state) benchmark::DoNotOptimize(BareRead(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MapsBareRead);

void BM_MapsDecode(benchmark::State& state) {
    const std::string bytes = RecordCodec::EncodeMaps(FullMaps());
    for (auto _ : state) benchmark::DoNotOptimize(RecordCodec::Decode(bytes));
}
BENCHMARK(BM_MapsDecode);

Stats SomeStats() {
    return Stats{123456, 98765432, 55555, 44444, 7, 3, 21, 64};
}

void BM_StatsSave(benchmark::State& state) {
    TheFolder();
    Stats stats = SomeStats();
    for (auto _ : state) {
        ++stats.enemiesKilled;  // as during play: a new value every second
        benchmark::DoNotOptimize(SaveLoad::SaveStats(stats));
    }
}
BENCHMARK(BM_StatsSave);

void BM_StatsBareWriteAndRename(benchmark::State& state) {
    TheFolder();
    const std::filesystem::path path = SaveLoad::StatsFilePath();
    const std::string bytes = RecordCodec::EncodeStats(SomeStats());
    for (auto _ : state) benchmark::DoNotOptimize(store::WriteFileAtomic(path, bytes));
}
BENCHMARK(BM_StatsBareWriteAndRename);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TheFolder();  // before any case, whichever run alone
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        struct Pair {
            const char* name;
            const char* bare;
            const char* target;
        } pairs[] = {{"BM_MapsSave", "BM_MapsBareWrite", ""},
                     {"BM_MapsLoad", "BM_MapsBareRead", ""},
                     {"BM_StatsSave", "BM_StatsBareWriteAndRename", " (target <= 3.00)"}};
        for (const Pair& p : pairs) {
            auto t = times.find(p.name), bare = times.find(p.bare);
            if (t == times.end() || bare == times.end() || bare->second <= 0) continue;
            std::printf("ratio %s / %s = %.2f%s\n", p.name, p.bare, t->second / bare->second,
                        p.target);
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
