// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/threadpool.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>
#endif

namespace ui {

#ifdef Q_OS_LINUX
namespace {

// The threads Qt makes for itself with the application object: the D-Bus
// connection's thread and, on X11, the reader of the X server's events
// (measured: two, whatever the desktop, its theme, input method or screen
// reader); Qt's Wayland plugin reads the compositor's events on two threads.
// Without any of them the program waits for ever as well (measured on X11),
// so room is wanted for them too.
constexpr int QtOwnThreads = 3;

// Room to spare, beyond the pool's full count and Qt's own threads, for the
// programs the user starts meanwhile: a web browser alone runs dozens.
constexpr int Spare = 64;

// The threads of this process.  An ended thread is still one, and counts
// against the limit, until the kernel reaps it, a moment after pthread_join
// has returned.
int threadsOfThisProcess()
{
    FILE* f = std::fopen("/proc/self/status", "re");
    if (!f)
        return -1;
    char line[256];
    int n = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "Threads: %d", &n) == 1)
            break;
    std::fclose(f);
    return n;
}

void* waitAtGate(void* gate)
{
    static_cast<QSemaphore*>(gate)->acquire();
    return nullptr;
}

// Whether `count` more threads can exist at once, tried for real: they are
// made and kept until all are, then ended, and once they no longer count
// against the limit the answer is given.
bool roomForThreads(int count)
{
    const int before = threadsOfThisProcess();
    QSemaphore gate;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    std::vector<pthread_t> made;
    made.reserve(count);
    for (int i = 0; i < count; ++i) {
        pthread_t t;
        if (pthread_create(&t, &attr, waitAtGate, &gate) != 0)
            break;
        made.push_back(t);
    }
    pthread_attr_destroy(&attr);
    gate.release(int(made.size()));
    for (pthread_t t : made)
        pthread_join(t, nullptr);
    for (int i = 0; i < 1000 && threadsOfThisProcess() > before; ++i)
        usleep(1000);
    return int(made.size()) == count;
}

} // namespace
#endif

bool keepPaintingThreads()
{
#ifdef Q_OS_LINUX
    // The kernel does not hold root to the limit, but it does hold the root
    // of a container who is an ordinary user outside it: root is measured
    // like anyone, at the same cost.
    rlimit limit {};
    if (getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    // The user's threads are among the machine's: the limit less the
    // machine's count is the least room the user has.  (The count is 16 bits
    // wide: on a machine of more than 65535 threads it wraps and this
    // estimate is too kind.)
    struct sysinfo machine {};
    const rlim_t wanted = rlim_t(QThread::idealThreadCount() + QtOwnThreads + Spare);
    if (sysinfo(&machine) == 0 && limit.rlim_cur >= machine.procs + wanted)
        return true;

    if (!roomForThreads(1 + QtOwnThreads))
        return false;
    // One thread, which never expires: while it is busy, the pool, at its
    // most, queues the next band for it rather than make another thread.
    // The bands of one shape are then painted one after the other, as they
    // would be without the pool.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(1);
    // Room was there a moment ago; should another program have taken it
    // since, the pool's thread is never made and this task never runs.
    static QSemaphore started;
    pool->start([] { started.release(); });
    return started.tryAcquire(1, 5000);
#else
    return true;
#endif
}

const char* noPaintingThreadMessage()
{
    return "transcription-traduction : la limite de processus de l'utilisateur (ulimit -u) "
           "ne laisse pas assez de place pour dessiner les fenêtres ; fermez d'autres "
           "programmes ou relevez cette limite.\n";
}

} // namespace ui
