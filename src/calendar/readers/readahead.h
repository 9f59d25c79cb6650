#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The files a reader of the storage folder goes through one after another
// (the search, find all), read ahead of it by a thread of their own: the
// system's copying of the next files then overlaps the reader's work on
// this one.
//
// NextPath names the files in the order they are taken, and nothing after
// the last one. It runs on the reading thread and is given only values,
// never the reader's objects. The files are read as
// ReadFileIfExists reads them, and what it raises for a file is raised by
// Take when that file's turn comes, so the reader meets the error where it
// met it before. Ending the reader early (a search that found its day)
// stops the thread once its current file is read.
class TFilesReadAhead
{
public:
    using TNextPath = std::function<std::optional<QString>()>;

    TFilesReadAhead(TNextPath nextPath, qint64 sizeLimit);
    ~TFilesReadAhead();
    TFilesReadAhead(const TFilesReadAhead &) = delete;
    TFilesReadAhead &operator=(const TFilesReadAhead &) = delete;

    // The content of the next file in the order, nothing when it does not
    // exist; nothing too after the last one.
    std::optional<QByteArray> Take();

private:
    struct TSlot
    {
        std::optional<QByteArray> Content;
        std::exception_ptr Error;
        bool Last = false; // past the last file
        // Set by its reader once the slot holds the read, seen by Take
        // without the lock: it spins on it for a while before it sleeps,
        // since waking a sleeping thread takes longer than reading a month.
        std::atomic<bool> Ready = false;
    };

    void Read();
    bool MayReadAhead() const;

    TNextPath m_nextPath;
    qint64 m_sizeLimit;
    std::vector<TSlot> m_slots; // a ring: place n in slot n % size
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_nextToRead = 0;
    qint64 m_nextToTake = 0;
    qint64 m_bytesAhead = 0;
    bool m_pathsEnded = false;
    bool m_stopped = false;
    bool m_takerSleeps = false;
    std::thread m_thread;
};
