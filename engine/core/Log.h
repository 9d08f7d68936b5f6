#pragma once
#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// The game's log (spdlog behind it, kept out of this header). Lines the game
// writes ("StartGame", "EndGame", "---END LOADING-", ...) go through here so
// tests can capture them. A line below the log's level is not even formatted.
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    static void Info(const std::string& line) { Write(LogLevel::Info, line); }
    static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    static void Error(const std::string& line) { Write(LogLevel::Error, line); }

    static bool ShouldLog(LogLevel level);
    static void Write(LogLevel level, const std::string& line);

    // Console output on or off (tests keep the console quiet).
    static void SetConsoleLevel(LogLevel level);

private:
    template <class... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (ShouldLog(level)) Write(level, fmt::format(format, std::forward<Args>(args)...));
    }
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    bool Contains(const std::string& text) const;
    // Index of the first line equal to text, or -1.
    int IndexOf(const std::string& text) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> m_sink;
};

}  // namespace engine
