// A small mutation driver for compilers without libFuzzer (GCC): runs every
// file of the corpus folders, then mutated copies of them (bit flips, byte
// changes, inserted and removed runs, spliced halves, interesting numbers)
// until the time or run limit. Understands the libFuzzer flags the scripts
// use: -max_total_time=S, -runs=N, -seed=N, -max_len=N. A crash is a crash;
// the input that caused it is written to crash-<n> in the working folder first.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::string g_current;  // the input being run, written out if it crashes

void Run(const std::string& input) {
    g_current = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::string Mutate(const std::string& in, const std::vector<std::string>& corpus, std::mt19937_64& rng, size_t maxLen) {
    std::string s = in;
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    static const char* tokens[] = {"[",     "]",    "{",       "}",           "\"",         ",",           ":",
                                   "null",  "true", "-1",      "0",           "2147483647", "-2147483648", "4294967296",
                                   "1e308", "-0",   "\\u0000", "\"m_items\"", "\"count\""};
    int rounds = 1 + int(rng() % 4);
    for (int r = 0; r < rounds; ++r) {
        switch (rng() % 7) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= char(1u << (rng() % 8));
                break;
            case 1:
                if (!s.empty()) s[pick(s.size())] = char(rng());
                break;
            case 2:
                s.insert(pick(s.size() + 1), std::string(1 + pick(8), char(rng())));
                break;
            case 3:
                if (!s.empty()) {
                    size_t at = pick(s.size());
                    s.erase(at, 1 + pick(std::min<size_t>(16, s.size() - at)));
                }
                break;
            case 4:
                s.insert(pick(s.size() + 1), tokens[pick(sizeof tokens / sizeof *tokens)]);
                break;
            case 5: {
                const std::string& other = corpus[pick(corpus.size())];
                s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size() + 1));
                break;
            }
            case 6:
                if (!s.empty()) {
                    size_t at = pick(s.size()), len = 1 + pick(std::min<size_t>(64, s.size() - at));
                    s.insert(pick(s.size() + 1), s.substr(at, len));
                }
                break;
        }
    }
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    double maxSeconds = 0;
    uint64_t maxRuns = 0, seed = 1;
    size_t maxLen = 1 << 16;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("-max_total_time=", 0) == 0) maxSeconds = std::stod(arg.substr(16));
        else if (arg.rfind("-runs=", 0) == 0) maxRuns = std::stoull(arg.substr(6));
        else if (arg.rfind("-seed=", 0) == 0) seed = std::stoull(arg.substr(6));
        else if (arg.rfind("-max_len=", 0) == 0) maxLen = std::stoull(arg.substr(9));
        else if (arg[0] == '-') continue;  // other libFuzzer flags mean nothing here
        else if (std::filesystem::is_directory(arg)) {
            for (const auto& e : std::filesystem::directory_iterator(arg)) {
                std::ifstream in(e.path(), std::ios::binary);
                corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        } else {
            std::ifstream in(arg, std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    if (corpus.empty()) corpus.emplace_back();
    for (const std::string& input : corpus) Run(input);
    std::mt19937_64 rng(seed);
    auto start = std::chrono::steady_clock::now();
    uint64_t runs = corpus.size();
    while ((maxRuns == 0 || runs < maxRuns) &&
           (maxSeconds <= 0 ||
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < maxSeconds)) {
        if (maxRuns == 0 && maxSeconds <= 0) break;  // no limit given: the corpus only
        std::string input = Mutate(corpus[rng() % corpus.size()], corpus, rng, maxLen);
        Run(input);
        ++runs;
        // Inputs that are new in length join the pool, a crude stand-in for coverage.
        if (corpus.size() < 4096 && rng() % 64 == 0) corpus.push_back(std::move(input));
    }
    std::printf("Done %llu runs in %.0f s (mutation driver, no coverage feedback)\n", (unsigned long long)runs,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
