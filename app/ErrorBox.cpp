#include "ErrorBox.h"
#include "platform/FatalMessage.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace app {

namespace {

constexpr size_t kKeptBytes = 4000; // the tail of the output kept
constexpr int kShownLines = 12;     // the last lines of it a box shows
constexpr const char *kTitle = "Volantor error";

struct Tee {
    int fd;       // the stream's own descriptor (1 or 2)
    int original; // where its output still goes
    int readEnd = -1;
    std::thread copier;
};
Tee g_tees[2] = {{1, -1, -1, {}}, {2, -1, -1, {}}};
std::mutex g_mutex;
std::string g_strKept;
bool g_bShown = false;
bool g_bStarted = false;

void ShowBox(const char *strMessage)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_bShown)
        return;
    g_bShown = true;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, strMessage, nullptr) != 0)
        std::fprintf(stderr, "volantor: the error could not be shown in a box: %s\n", SDL_GetError());
}

void Copy(Tee *tee)
{
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(tee->readEnd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(tee->original, buffer + done, static_cast<size_t>(n - done));
            if (w <= 0)
                break;
            done += w;
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        g_strKept.append(buffer, static_cast<size_t>(n));
        if (g_strKept.size() > kKeptBytes)
            g_strKept.erase(0, g_strKept.size() - kKeptBytes);
    }
    ::close(tee->readEnd);
}

} // namespace

void StartErrorBox()
{
    plat::SetFatalMessageHandler(ShowBox);
    std::fflush(nullptr);
    for (Tee &tee : g_tees) {
        int ends[2];
        if (::pipe(ends) != 0)
            continue;
        tee.original = ::dup(tee.fd);
        ::dup2(ends[1], tee.fd);
        ::close(ends[1]);
        tee.readEnd = ends[0];
        tee.copier = std::thread(Copy, &tee);
    }
    g_bStarted = true;
}

void FinishErrorBox(int status)
{
    if (!g_bStarted)
        return;
    std::fflush(nullptr);
    // Pointing the streams back closes the pipes' last write ends, so the copiers drain and end;
    // only then is the copy of each stream's own descriptor, which they write to, closed.
    for (Tee &tee : g_tees) {
        if (!tee.copier.joinable())
            continue;
        ::dup2(tee.original, tee.fd);
        tee.copier.join();
        ::close(tee.original);
    }
    g_bStarted = false;
    if (status == 0)
        return;
    std::string text;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        text = g_strKept;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    size_t start = text.size();
    for (int n = 0; n < kShownLines && start != std::string::npos && start > 0; ++n)
        start = text.rfind('\n', start - 1);
    text = start == std::string::npos ? text : text.substr(start + 1);
    std::string message = "Volantor ended with status " + std::to_string(status) + ".\n\n" + text;
    ShowBox(message.c_str());
}

} // namespace app
