// The program as a process of its own, started as the shell starts it on a record: from the
// start until the first composed picture of the table with a 150-move record replayed (on the
// headless screen, the picture the program writes once its start has settled, then it ends),
// against the same program started with "-RegServer" and ended, on a scratch registry. Both are
// timed in each iteration; the counters give their milliseconds and the ratio.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/GameWithoutFive.h"
#include "platform/base/PathMap.h"
#include "table/GameRecord.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/SampleRecord.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpawnProgram.h"

namespace {

// Milliseconds from the start of the program with the arguments until it has ended; -1 when it
// failed.
double Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
    const std::int64_t start = RealMs();
    const pid_t pid = SpawnProgram(TARVIK_BINARY, args, nullptr, "", extraEnvironment);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::int64_t end = RealMs();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? static_cast<double>(end - start) : -1;
}

// The sample's players with a game of 150 moves without a five.
std::string WriteRecord(const CScratchFolder& folder) {
    GameRecord record = SampleGame();
    record.m_vecMoves = MovesWithoutFive(150);
    record.m_nTurnOrder = 0;
    const std::vector<char> bytes = RecordBytes(record);
    const std::string path = folder.Native("record150.wzr");
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void BM_StartToFirstPaintedTable(benchmark::State& state) {
    CLobbyRegistry registry;
    registry.SetAppPath(PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby"));
    CScratchFolder files;
    CScratchFolder runtime;
    const std::string record = WriteRecord(files);
    const std::vector<std::string> env{"XDG_RUNTIME_DIR=" + runtime.Native()};
    std::vector<std::string> withPicture = env;
    withPicture.push_back("TARVIK_SCREENSHOT=" + files.Native("table.png"));
    double table = 0;
    double registering = 0;
    for (auto _ : state) {
        const double t = Run({record}, withPicture);
        const double r = Run({"-RegServer"}, env);
        if (t < 0 || r < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        table += t;
        registering += r;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["table_ms"] = table / n;
    state.counters["regserver_ms"] = registering / n;
    state.counters["ratio"] = registering > 0 ? table / registering : 0;
}
BENCHMARK(BM_StartToFirstPaintedTable)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
