// route_sweep: prints, for every ordered pair of the eight cities, the planned route's
// length, its driving time at 60 km/h, the towns it passes and the terrain scenes it
// streams through, from the road graph. With --drive it then drives every garage vehicle
// over every pair headless (each run a `lintas --demo` of its own profile, the vehicle
// chosen through the console as a player's garage would) and reports each run. Runs go
// side by side, one on each core this process may use unless --jobs says otherwise, the
// longest routes first so that no long run is left going alone at the end.
// --pairs drives only the named ordered pairs (From-To,...), to go over a few spots again.
// Usage: lintas_route_sweep [assets/map.json] [--drive LINTAS --out DIR [--jobs N]
//                           [--vehicles 0,1,...] [--pairs Surabaya-Solo,...]]
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "worldmap/chunk_layout.h"

using namespace lintas::worldmap;
namespace fs = std::filesystem;

extern char** environ;

namespace {

std::string Scenes(const ChunkLayout& layout, const Route& route) {
    std::string scenes;
    for (int chunk : layout.RouteChunks(route)) {
        if (!scenes.empty()) scenes += " > ";
        scenes += layout.chunks()[chunk].scene;
    }
    return scenes;
}

std::string Via(const WorldMap& map, const RoadNetwork& network, const Route& route) {
    std::string via;
    const std::vector<int> places = network.RoutePlaces(route);
    for (size_t i = 1; i + 1 < places.size(); ++i) {
        if (!via.empty()) via += ", ";
        via += map.places[places[i]].name;
    }
    return via;
}

int PrintRoutes(const WorldMap& map, const RoadNetwork& network) {
    const ChunkLayout layout(network);
    int unreachable = 0;
    std::printf("%-11s %-11s %9s %8s  via\n", "from", "to", "length m", "60 km/h");
    for (int from : map.Cities()) {
        for (int to : map.Cities()) {
            if (from == to) continue;
            const Route route = network.PlanRoute(from, to);
            if (route.empty()) {
                std::printf("%-11s %-11s  no road\n", map.places[from].name.c_str(),
                            map.places[to].name.c_str());
                ++unreachable;
                continue;
            }
            const int seconds = static_cast<int>(DrivingSeconds(route.length, 60.0) + 0.5);
            std::printf("%-11s %-11s %9.0f %5d:%02d  %s\n%34s scenes %s\n",
                        map.places[from].name.c_str(), map.places[to].name.c_str(), route.length,
                        seconds / 60, seconds % 60, Via(map, network, route).c_str(), "",
                        Scenes(layout, route).c_str());
        }
    }
    return unreachable;
}

// ---- driving every vehicle over every pair --------------------------------------------------

struct Run {
    int vehicle = 0;
    std::string from, to;
    double length = 0.0;  // of the planned route, m
    fs::path folder;
    pid_t pid = -1;
    int step = 0;  // 0: naming the trip, 1: driving it
    std::chrono::steady_clock::time_point started;
    double cpu = 0.0;  // seconds of both steps' processes, every thread
};

double Seconds(timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// The machine's load over the last minute: others' work slows the runs too.
double LoadAverage() {
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : 0.0;
}

// The cores this process may run on (what `nproc` says, taskset included).
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

struct DriveOptions {
    std::string lintas;
    fs::path out;
    int jobs = UsableCores();
    std::vector<int> vehicles{0, 1, 2, 3, 4, 5};
    std::vector<std::string> pairs;  // "From-To"; empty: every pair
};

bool Wanted(const DriveOptions& o, const std::string& from, const std::string& to) {
    return o.pairs.empty() ||
           std::find(o.pairs.begin(), o.pairs.end(), from + "-" + to) != o.pairs.end();
}

// The profile is made by the menu's first frames; the trip and the vehicle are named after
// that, as a player's map page and garage would.
void WriteTripScript(const Run& run) {
    std::ofstream(run.folder / "trip.jsonl")
        << "{\"op\":\"frames\",\"n\":30}\n"
        << "{\"op\":\"prefsSet\",\"key\":\"KotaAsal\",\"string\":\"" << run.from << "\"}\n"
        << "{\"op\":\"prefsSet\",\"key\":\"KotaTujuan\",\"string\":\"" << run.to << "\"}\n"
        << "{\"op\":\"prefsSet\",\"key\":\"Car" << run.vehicle << "\",\"int\":3}\n"
        << "{\"op\":\"prefsSet\",\"key\":\"CarID\",\"int\":" << run.vehicle << "}\n"
        << "{\"op\":\"quit\"}\n";
}

pid_t Spawn(const std::string& lintas, const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(lintas.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, lintas.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

bool StartStep(const DriveOptions& o, Run& run) {
    const fs::path log = run.folder / "run.log";
    if (run.step == 0) {
        fs::remove_all(run.folder);
        fs::create_directories(run.folder);
        WriteTripScript(run);
        run.started = std::chrono::steady_clock::now();
        run.pid = Spawn(o.lintas, {"--script", (run.folder / "trip.jsonl").string(), "--data",
                                   run.folder.string()}, log);
    } else {
        run.pid = Spawn(o.lintas, {"--demo", "--no-screenshots", "--data", run.folder.string()}, log);
    }
    return run.pid > 0;
}

// The demo's own last words: "Trip complete", or "Trip failed: why" after a progress line;
// and how often the vehicle had to be put back on the road on the way.
std::string Outcome(const Run& run, int status, int* gameSeconds) {
    std::ifstream in(run.folder / "run.log");
    std::string line, failure, lastProgress;
    bool complete = false;
    int recoveries = 0;
    while (std::getline(in, line)) {
        if (line == "Trip complete") complete = true;
        if (line.find(" is put back on the road ") != std::string::npos) ++recoveries;
        if (line.rfind("Trip failed: ", 0) == 0) failure = line.substr(13);
        if (line.find(" m (") != std::string::npos && line.find(" km/h") != std::string::npos)
            lastProgress = line;
        double t = 0.0;
        if (std::sscanf(line.c_str(), " %lf s", &t) == 1) *gameSeconds = static_cast<int>(t);
    }
    const std::string recovered = recoveries > 0 ? " (" + std::to_string(recoveries) + " recovered)" : "";
    if (complete && WIFEXITED(status) && WEXITSTATUS(status) == 0) return "ok" + recovered;
    if (failure.empty()) failure = "exit status " + std::to_string(status);
    return "FAILED " + failure + recovered + " | " + lastProgress;
}

int Drive(const WorldMap& map, const RoadNetwork& network, const DriveOptions& o) {
    std::vector<Run> queue;
    for (int vehicle : o.vehicles)
        for (int from : map.Cities())
            for (int to : map.Cities())
                if (from != to && Wanted(o, map.places[from].name, map.places[to].name))
                    queue.push_back({vehicle, map.places[from].name, map.places[to].name,
                                     network.PlanRoute(from, to).length,
                                     o.out / ("v" + std::to_string(vehicle) + "_" +
                                              map.places[from].name + "_" + map.places[to].name)});
    if (queue.empty()) {
        std::fprintf(stderr, "route_sweep: no city pair matches --pairs\n");
        return 1;
    }
    std::stable_sort(queue.begin(), queue.end(), [](const Run& a, const Run& b) { return a.length > b.length; });
    const auto sweepStart = std::chrono::steady_clock::now();
    const double loadAtStart = LoadAverage();
    double cpu = 0.0;
    std::map<pid_t, size_t> running;
    size_t next = 0;
    int failed = 0;
    std::map<int, int> passedBy;
    std::vector<std::string> notes;  // runs that failed or needed a recovery
    auto launch = [&](size_t i) {
        if (StartStep(o, queue[i])) {
            running[queue[i].pid] = i;
        } else {
            std::printf("v%d %-11s %-11s FAILED cannot start %s\n", queue[i].vehicle,
                        queue[i].from.c_str(), queue[i].to.c_str(), o.lintas.c_str());
            ++failed;
        }
    };
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && static_cast<int>(running.size()) < o.jobs) launch(next++);
        int status = 0;
        rusage usage{};
        const pid_t pid = wait4(-1, &status, 0, &usage);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        Run& run = queue[it->second];
        running.erase(it);
        run.cpu += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        if (run.step == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            run.step = 1;
            launch(&run - queue.data());
            continue;
        }
        int gameSeconds = 0;
        const std::string outcome = Outcome(run, status, &gameSeconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                          run.started).count();
        char line[1024];
        std::snprintf(line, sizeof line, "v%d %-11s %-11s %6d s game %5.1f s wall %5.1f s cpu  %s",
                      run.vehicle, run.from.c_str(), run.to.c_str(), gameSeconds, wall, run.cpu,
                      outcome.c_str());
        cpu += run.cpu;
        std::printf("%s\n", line);
        std::fflush(stdout);
        if (outcome.rfind("ok", 0) == 0) {
            ++passedBy[run.vehicle];
        } else {
            ++failed;
        }
        if (outcome != "ok") notes.push_back(line);
    }
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sweepStart).count();
    if (!notes.empty()) std::printf("runs that failed or were recovered:\n");
    for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
    for (int vehicle : o.vehicles)
        std::printf("vehicle %d: %d of %zu runs finished\n", vehicle, passedBy[vehicle],
                    queue.size() / o.vehicles.size());
    std::printf("%zu runs, %d failed, %.0f s wall with %d processes, %.0f s cpu; load %.1f at the "
                "start, %.1f at the end\n",
                queue.size(), failed, total, o.jobs, cpu, loadAtStart, LoadAverage());
    return failed;
}

bool ParseVehicles(const std::string& list, std::vector<int>& out) {
    out.clear();
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || v < 0 || v > 5) return false;
        out.push_back(static_cast<int>(v));
    }
    return !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string file = "assets/map.json";
    DriveOptions drive;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--drive" && hasValue) {
            drive.lintas = argv[++i];
        } else if (arg == "--out" && hasValue) {
            drive.out = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            drive.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--vehicles" && hasValue) {
            if (!ParseVehicles(argv[++i], drive.vehicles)) {
                std::fprintf(stderr, "route_sweep: --vehicles takes numbers 0 to 5, comma separated\n");
                return 1;
            }
        } else if (arg == "--pairs" && hasValue) {
            std::stringstream list(argv[++i]);
            for (std::string pair; std::getline(list, pair, ',');) drive.pairs.push_back(pair);
        } else if (arg.rfind("--", 0) != 0) {
            file = arg;
        } else {
            std::fprintf(stderr, "route_sweep: unknown or incomplete option %s\n", arg.c_str());
            return 1;
        }
    }
    if (!drive.lintas.empty() && drive.out.empty()) {
        std::fprintf(stderr, "route_sweep: --drive needs --out DIR for the runs' profiles\n");
        return 1;
    }
    const MapLoadResult loaded = LoadWorldMap(file);
    if (!loaded.map) {
        std::fprintf(stderr, "route_sweep: %s\n", loaded.error.c_str());
        return 1;
    }
    const WorldMap& map = *loaded.map;
    const RoadNetwork network(map);
    const int unreachable = PrintRoutes(map, network);
    if (unreachable > 0) return 2;
    if (drive.lintas.empty()) return 0;
    return Drive(map, network, drive) == 0 ? 0 : 3;
}
