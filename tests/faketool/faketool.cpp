// A stand-in tool for the tests. It records its arguments, then carries out its arguments
// as instructions, in order; anything it does not know is only recorded:
//   print TEXT     writes TEXT and a newline to stdout
//   progress TEXT  writes TEXT and a carriage return, as ffmpeg's progress line
//   ask TEXT       writes TEXT with no line end, reads one line and prints "answer: <line>"
//   wait-q         reads its input until a "q" arrives, then exits 0 (as ffmpeg does)
//   ignore-term    ignores SIGTERM from now on
//   sleep MS       sleeps
//   spam N         writes N lines of 100 characters
//   write FILE     creates FILE with a few bytes in it
//   exit N         exits with N
//   crash          aborts (on Windows: ends as a crashed program does, with an exception code)
// FAKETOOL_RECORD names a file that receives the arguments, one per line. For tool runs whose
// arguments the test does not choose (a job's), the environment says what to do after them:
//   FAKETOOL_SLEEP_MS=N    sleep first, as a tool at work
//   FAKETOOL_WAITQ=1       wait for a "q" on the input first
//   FAKETOOL_WRITE_LAST=1  create the file named by the last argument, as a real tool would
//   FAKETOOL_EXIT=N        exit with N
// Started with ffprobe's "-show_format", it stands in for ffprobe instead: it records nothing,
// sleeps FAKEPROBE_SLEEP_MS first when set (an ffprobe that hangs), and describes any file that
// exists as a 320x240 video at 25 fps with stereo sound, 2 seconds long unless its first line
// says "seconds=N"; a missing file fails as ffprobe does. Asked for "volumedetect" (the noise
// job's measure of its noise stretch), it answers at once with a level of noise.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

static int standInForFfprobe(int argc, char *argv[])
{
    if (const char *ms = std::getenv("FAKEPROBE_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
    const char *path = argv[argc - 1];
    std::ifstream file(path);
    if (!file.good()) {
        std::fprintf(stderr, "%s: No such file or directory\n", path);
        return 1;
    }
    // A file that begins with "seconds=N" is N seconds long; any other, 2 seconds.
    std::string first;
    std::getline(file, first);
    std::string seconds = "2.000000";
    if (first.rfind("seconds=", 0) == 0)
        seconds = first.substr(8);
    std::printf("{\"streams\": [{\"index\": 0, \"codec_name\": \"h264\", \"codec_type\": \"video\", "
                "\"width\": 320, \"height\": 240, \"pix_fmt\": \"yuv420p\", \"sample_aspect_ratio\": \"1:1\", "
                "\"avg_frame_rate\": \"25/1\", \"r_frame_rate\": \"25/1\", \"duration\": \"%s\"}, "
                "{\"index\": 1, \"codec_name\": \"aac\", \"codec_type\": \"audio\", \"sample_rate\": \"48000\", "
                "\"channels\": 2, \"channel_layout\": \"stereo\", \"duration\": \"%s\"}], "
                "\"format\": {\"format_name\": \"mov,mp4,m4a,3gp,3g2,mj2\", \"duration\": \"%s\", "
                "\"start_time\": \"0.000000\"}}\n",
                seconds.c_str(), seconds.c_str(), seconds.c_str());
    return 0;
}

// A copy of this program beside a file of its own name and ".say" ("ffplay.exe", "ffplay.say")
// only writes that file out and ends: a stand-in whose words the test chose, where no shell
// script can be started (Windows).
static bool saidItsFile(const char *program)
{
    std::string path = program;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".exe") == 0)
        path.resize(path.size() - 4);
    std::ifstream said(path + ".say", std::ios::binary);
    if (!said.good())
        return false;
    std::string line;
    while (std::getline(said, line))
        std::printf("%s\n", line.c_str());
    return true;
}

// The arguments in UTF-8, as the tools read them: on Windows argv is in the ANSI code page, and
// a real tool (ffmpeg) reads the UTF-16 command line instead.
static std::vector<std::string> utf8Arguments(int argc, char *argv[])
{
    std::vector<std::string> arguments;
#ifdef _WIN32
    (void)argv;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide && i < count && i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(size > 0 ? size - 1 : 0, '\0');
        if (size > 1)
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), size, nullptr, nullptr);
        arguments.push_back(utf8);
    }
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
#endif
    return arguments;
}

int main(int argc, char *argv[])
{
    if (saidItsFile(argv[0]))
        return 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-show_format") == 0)
            return standInForFfprobe(argc, argv);
        if (std::strcmp(argv[i], "volumedetect") == 0) {
            std::fprintf(stderr, "[Parsed_volumedetect_0 @ 0x0] mean_volume: -40.0 dB\n");
            return 0;
        }
    }
    if (const char *record = std::getenv("FAKETOOL_RECORD")) {
        std::ofstream out(record, std::ios::trunc | std::ios::binary); // "\n" on Windows too
        for (const std::string &argument : utf8Arguments(argc, argv))
            out << argument << '\n';
    }
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const char *next = i + 1 < argc ? argv[i + 1] : "";
        if (word == "print") {
            std::printf("%s\n", next);
            ++i;
        } else if (word == "progress") {
            std::printf("%s\r", next);
            ++i;
        } else if (word == "ask") {
            std::printf("%s", next);
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
            std::printf("answer: %s\n", line.c_str());
            ++i;
        } else if (word == "wait-q") {
            int c;
            while ((c = std::getchar()) != EOF && c != 'q') {
            }
            // Says what stopped it, so a test can tell a "q" from a closed input or a signal.
            std::printf(c == 'q' ? "stopped by q\n" : "input closed\n");
            return 0;
        } else if (word == "ignore-term") {
            std::signal(SIGTERM, SIG_IGN);
        } else if (word == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(next)));
            ++i;
        } else if (word == "spam") {
            const std::string line(100, 'x');
            for (int n = std::atoi(next); n > 0; --n)
                std::printf("%s\n", line.c_str());
            ++i;
        } else if (word == "write") {
            std::ofstream(next) << "output";
            ++i;
        } else if (word == "exit") {
            std::fflush(stdout);
            return std::atoi(next);
        } else if (word == "crash") {
            std::fflush(stdout);
#ifdef _WIN32
            // abort() is only exit code 3 there; a crashed Windows program ends with its exception's code.
            TerminateProcess(GetCurrentProcess(), EXCEPTION_ACCESS_VIOLATION);
#endif
            std::abort();
        }
        std::fflush(stdout);
    }
    if (const char *ms = std::getenv("FAKETOOL_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
    if (std::getenv("FAKETOOL_WAITQ")) {
        int c;
        while ((c = std::getchar()) != EOF && c != 'q') {
        }
    }
    if (std::getenv("FAKETOOL_WRITE_LAST") && argc > 1)
        std::ofstream(argv[argc - 1]) << "output";
    if (const char *code = std::getenv("FAKETOOL_EXIT"))
        return std::atoi(code);
    return 0;
}
