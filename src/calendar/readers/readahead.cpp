#include "calendar/readers/readahead.h"

#include "tools/atomicfile.h"

#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How far the reading may run ahead: enough files that the thread seldom
// waits, and a few megabytes at most when months are large.
constexpr int Places = 16;
constexpr qint64 BytesAhead = qint64(4) << 20;
// Longer than the reading of a month file takes: a thread put to sleep
// for each file would spend more time waking than the reading saves. After
// the first microseconds the wait yields its processor, which the reading
// thread may be waiting for on a busy machine.
constexpr std::chrono::microseconds SpinBeforeSleep{500};
constexpr std::chrono::microseconds SpinBeforeYielding{20};

// A short wait of the processor's own, or a turn given to another thread.
void Pause(bool yield)
{
#if defined(__SSE2__)
    if (!yield) {
        for (int i = 0; i < 16; ++i)
            _mm_pause();
        return;
    }
#endif
    std::this_thread::yield();
}

} // namespace

TFilesReadAhead::TFilesReadAhead(TNextPath nextPath, qint64 sizeLimit)
    : m_nextPath(std::move(nextPath))
    , m_sizeLimit(sizeLimit)
    , m_slots(Places)
    , m_thread([this] { Read(); })
{}

TFilesReadAhead::~TFilesReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool TFilesReadAhead::MayReadAhead() const
{
    return m_nextToRead - m_nextToTake < Places && (m_bytesAhead < BytesAhead || m_nextToRead == m_nextToTake);
}

std::optional<QByteArray> TFilesReadAhead::Take()
{
    TSlot &slot = m_slots[size_t(m_nextToTake % Places)];
    if (!slot.Ready.load(std::memory_order_acquire)) {
        const auto start = std::chrono::steady_clock::now();
        for (auto waited = std::chrono::steady_clock::duration::zero();
             !slot.Ready.load(std::memory_order_acquire) && waited < SpinBeforeSleep;
             waited = std::chrono::steady_clock::now() - start)
            Pause(waited >= SpinBeforeYielding);
    }
    std::unique_lock lock(m_mutex);
    // Nothing comes after the last file, nor after one that could not be
    // read.
    const auto ended = [this] { return m_pathsEnded && m_nextToTake == m_nextToRead; };
    if (!slot.Ready.load(std::memory_order_relaxed)) {
        m_takerSleeps = true;
        m_changed.wait(lock, [&] { return slot.Ready.load(std::memory_order_relaxed) || ended(); });
        m_takerSleeps = false;
    }
    if (!slot.Ready.load(std::memory_order_relaxed) || slot.Last)
        return std::nullopt; // the last place stays: every later Take ends there too
    std::optional<QByteArray> content = std::move(slot.Content);
    const std::exception_ptr error = std::move(slot.Error);
    slot.Content.reset();
    slot.Error = nullptr;
    slot.Ready.store(false, std::memory_order_relaxed);
    if (content)
        m_bytesAhead -= content->size();
    ++m_nextToTake;
    lock.unlock();
    m_changed.notify_all();
    if (error)
        std::rethrow_exception(error);
    return content;
}

void TFilesReadAhead::Read()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopped || m_pathsEnded || MayReadAhead(); });
        if (m_stopped || m_pathsEnded)
            return;
        const qint64 place = m_nextToRead++;
        TSlot &slot = m_slots[size_t(place % Places)];
        std::optional<QByteArray> content;
        std::exception_ptr error;
        try {
            const std::optional<QString> path = m_nextPath();
            slot.Last = !path;
            // Nothing is read after the last file, nor after one that
            // cannot be read.
            m_pathsEnded = !path;
            if (path) {
                lock.unlock();
                try {
                    content = ReadFileIfExists(*path, m_sizeLimit);
                } catch (...) {
                    error = std::current_exception();
                }
                lock.lock();
                m_pathsEnded = m_pathsEnded || error;
            }
        } catch (...) {
            error = std::current_exception();
            m_pathsEnded = true;
        }
        if (content)
            m_bytesAhead += content->size();
        slot.Content = std::move(content);
        slot.Error = error;
        slot.Ready.store(true, std::memory_order_release);
        if (m_takerSleeps)
            m_changed.notify_all();
    }
}
