#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/RunGame.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

/// Kills a test makes; scripts/kill.sh asks for many more through ICECREAM_KILLS.
int KillCount() {
    const char* n = std::getenv("ICECREAM_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 4;
}

/// Where this run's seeds start; scripts/kill.sh runs several shards at once, each from its own.
int FirstSeed() {
    const char* n = std::getenv("ICECREAM_KILL_SEED");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// The recipe id behind each name the verdict shows in English.
std::map<std::string, std::string> RecipeIdsByName() {
    std::map<std::string, std::string> ids;
    const char* assets = std::getenv("ICECREAM_ASSETS");
    if (!assets) return ids;
    const Json en = Json::parse(E2E::ReadFile(fs::path(assets) / "locale/en.json"), nullptr, false);
    if (!en.is_object() || !en.contains("texts") || !en["texts"].is_array()) return ids;
    const std::string prefix = "recipe_name_";
    for (const auto& t : en["texts"]) {
        const std::string key = t.value("key", ""), value = t.value("value", "");
        if (key.starts_with(prefix)) ids[Upper(value)] = key.substr(prefix.size());
    }
    return ids;
}

/// The game, started in the background; killed or waited for.
struct Game {
    pid_t pid = -1;

    explicit Game(const std::vector<std::string>& args) {
        pid = fork();
        if (pid != 0) return;
        std::vector<char*> argv{const_cast<char*>(ICECREAM_EXE)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Quiet: the test reads the files, not the output.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(ICECREAM_EXE, argv.data());
        _exit(127);
    }
    /// True once the game has ended by itself.
    bool Ended() {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != pid) return false;
        pid = -1;
        return true;
    }
    /// SIGKILL, as the system does to an app swiped away; false when it had already ended.
    bool Kill() {
        if (pid < 0 || Ended()) return false;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return true;
    }
    ~Game() { Kill(); }
};

std::uintmax_t SizeOf(const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

/// Every recipe the trace announced, by the name shown; a torn last line is not an announcement.
std::vector<std::string> Announced(const fs::path& trace) {
    std::vector<std::string> names;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("recipe") && j["recipe"].is_string())
            names.push_back(j["recipe"].get<std::string>());
    }
    return names;
}

}  // namespace

/// Whether a kept picture is a whole PNG: signature, then chunks with good checksums up to the end.
bool WholePng(const fs::path& file) {
    const std::string b = E2E::ReadFile(file);
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    if (b.compare(0, kSignature.size(), kSignature) != 0) return false;
    const auto word = [&](std::size_t at) {
        return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
               (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
               (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
               static_cast<unsigned char>(b[at + 3]);
    };
    for (std::size_t at = kSignature.size(); at + 12 <= b.size();) {
        const std::uint32_t length = word(at);
        if (length > b.size() - at - 12) return false;
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = at + 4; i < at + 8 + length; ++i) {
            crc ^= static_cast<unsigned char>(b[i]);
            for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        if ((crc ^ 0xFFFFFFFFu) != word(at + 8 + length)) return false;
        const bool end = b.compare(at + 4, 4, "IEND") == 0;
        at += 12 + length;
        if (end) return at == b.size();
    }
    return false;
}

/// Pictures in the gallery so far.
int PictureCount(const fs::path& data) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data / "gallery", ec))
        n += e.path().extension() == ".png" ? 1 : 0;
    return n;
}

#ifdef ICECREAM_HAVE_SDL
// The game killed at random moments of autoplayed games, half of the time just after the verdict
// announced a new recipe: the progress file always reads, nothing is ever kept aside as unreadable,
// and every recipe announced is in the file. Runs go on in one data folder for a few kills, so the
// next start reads what the killed one left.
TEST(Kill, AtAnyFrameTheProgressFileReadsAndKeepsEveryAnnouncedRecipe) {
    const auto ids = RecipeIdsByName();
    ASSERT_FALSE(ids.empty()) << "no recipe names in the English locale file";
    const int firstSeed = FirstSeed();
    std::mt19937 rng(20240611u + static_cast<unsigned>(firstSeed));
    std::unique_ptr<E2E::TempDir> data;
    int kills = 0, afterAnnouncement = 0, announcedTotal = 0, afterPicture = 0;
    for (int run = 0; kills < KillCount(); ++run) {
        ASSERT_LT(run, 4 * KillCount() + 8) << "the game keeps ending before it can be killed";
        if (run % 5 == 0) data = std::make_unique<E2E::TempDir>("data");
        const fs::path trace = data->path / ("verdicts-" + std::to_string(run) + ".jsonl");
        // Every other kill comes just after a new recipe was announced; some of the others just as a
        // picture of an ice cream is being kept.
        const bool waitForAnnouncement = run % 2 == 0;
        const bool waitForPicture = run % 4 == 1;
        const int picturesBefore = PictureCount(data->path);
        Game game({"--headless", "--autoplay", "--games", "3", "--dt", "0.0166667", "--size", "320x180",
                   "--seed", std::to_string(run + firstSeed), "--data-dir", data->str(), "--verdicts",
                   trace.string()});
        const auto start = std::chrono::steady_clock::now();
        const auto deadline =
            start + std::chrono::milliseconds(std::uniform_int_distribution(200, 4000)(rng));
        bool killed = false;
        while (!game.Ended()) {
            const auto now = std::chrono::steady_clock::now();
            const bool announced = waitForAnnouncement && SizeOf(trace) > 0;
            if (announced) {
                // Just after the verdict: the save may still be on its way to the disk.
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(std::uniform_int_distribution(0, 30)(rng)));
                killed = game.Kill();
                afterAnnouncement += killed ? 1 : 0;
                break;
            }
            if (waitForPicture && PictureCount(data->path) > picturesBefore) {
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(std::uniform_int_distribution(0, 30)(rng)));
                killed = game.Kill();
                afterPicture += killed ? 1 : 0;
                break;
            }
            if (!waitForAnnouncement && !waitForPicture && now >= deadline) {
                killed = game.Kill();
                break;
            }
            // A game with nothing new to announce is killed when its time is up.
            if (now - start > std::chrono::seconds(60)) {
                killed = game.Kill();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kills += killed ? 1 : 0;

        const fs::path progress = data->path / "tikoRecipes.json";
        std::set<std::string> saved;
        if (fs::exists(progress)) {
            const Json file = Json::parse(E2E::ReadFile(progress), nullptr, false);
            ASSERT_TRUE(file.is_object()) << "run " << run << " left an unreadable progress file:\n"
                                          << E2E::ReadFile(progress);
            if (file.contains("recipes") && file["recipes"].is_array())
                for (const auto& r : file["recipes"])
                    if (r.is_object() && r.value("isUnlocked", false) && r.contains("id") &&
                        r["id"].is_string())
                        saved.insert(r["id"].get<std::string>());
        }
        for (const auto& e : fs::directory_iterator(data->path))
            EXPECT_NE(e.path().extension(), ".corrupt")
                << "run " << run << " found a file it could not read: " << e.path().filename();
        // A picture the gallery would show is never half written; a temporary file may be left.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(data->path / "gallery", ec)) {
            EXPECT_NE(e.path().extension(), ".corrupt") << "run " << run << ": " << e.path().filename();
            if (e.path().extension() == ".png") {
                EXPECT_TRUE(WholePng(e.path()))
                    << "run " << run << " left a torn picture " << e.path().filename();
            }
        }
        for (const std::string& name : Announced(trace)) {
            ++announcedTotal;
            ASSERT_TRUE(ids.contains(name)) << "announced a recipe of no known name: " << name;
            EXPECT_TRUE(saved.contains(ids.at(name))) << "run " << run << " (seed " << run + firstSeed
                                                      << ") announced " << name << " but the file lost it:\n"
                                                      << E2E::ReadFile(progress);
        }
    }
    RecordProperty("kills", kills);
    RecordProperty("afterAnnouncement", afterAnnouncement);
    RecordProperty("afterPicture", afterPicture);
    std::printf(
        "%d kills, %d of them just after a new recipe was announced (%d announcements), %d as a "
        "picture was kept\n",
        kills, afterAnnouncement, announcedTotal, afterPicture);
}
#endif
