#pragma once

#include "tools/atomicfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The diary's data files (the month files, "Annual.data", "ToDo.data",
// "Phone.data") are held in memory and written back whole, while another
// program (a sync tool, an editor, the diary open on a second machine) may
// change one meanwhile. Its version must not vanish under ours: the program
// remembers, for each data file, what it last read from or wrote to it (the
// base), and the one writer below compares the file on disk with that
// before replacing it. When they differ, the writer merges the three
// versions through the file's own merge, and keeps the other version beside
// the file whenever the merge could not reconcile everything.

// What merging another program's version of a data file with ours gave.
struct TMergeOutcome
{
    QByteArray Text;
    // What both sides changed, each its own way (days, lines), named for
    // the user; Text holds both versions of each.
    QStringList Conflicts;
    // The other version goes on after a NUL byte, which no reader takes in,
    // so Text lacks that part.
    bool TheirsCut = false;
    // The other version is no edit but a damaged file (emptied, or cut
    // short): Text is ours as it stands.
    bool TheirsDamaged = false;

    // Whether the other version must be kept beside the file.
    bool NeedsCopy() const { return !Conflicts.isEmpty() || TheirsCut || TheirsDamaged; }
};

// Merges a data file: base is what the other side's version grew from, as
// far as the program can tell (see TDataFiles), ours what it writes now,
// theirs what another program left on disk; theirsName names that version
// in the text (its file time).
using TDataMerge = std::function<TMergeOutcome(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs,
                                               const QString &theirsName)>;

// A data file found changed behind the program's back, and where the
// version found on disk was kept.
struct TFileConflict
{
    QString FileName;
    QString KeptAs;
    // Whether the other version's changes were merged into the file, and
    // what both sides had changed (then kept twice in the file).
    bool Merged = false;
    QStringList Conflicts;
    // The version found was emptied or cut short: the file holds this
    // program's version again.
    bool Damaged = false;

    // Names the file and the copy, for the user.
    QString Message() const;
    // The file, the days or lines and the copy in a line.
    QString Summary() const;
};

// A sync tool brings another computer's version some seconds after it was
// written there: a version written less than this after one of the
// program's own writes may not have seen that write.
inline constexpr qint64 SyncDelayMs = 30'000;

// The data files of one diary (the month files, "Annual.data", "ToDo.data",
// "Phone.data") as the program last saw them, and the conflicts its writes
// met. Only the holder of a file's copy reads it through here: code that
// only looks (the search, the report) reads with ReadFileIfExists or
// TIniText::FromFile, or a change it saw would no longer count as another
// program's.
//
// For each file it keeps the last versions it read or wrote, with their
// file times. When the file on disk is none of them, another program
// changed it, and the merge's base is the newest of them that the other
// side can have seen: one stamped at least syncDelayMs before the version
// on disk (sync tools keep a file's time), so that a version written on
// another computer before this program's last write is never taken as an
// edit of that write. A version on disk equal to one of them is an echo of
// the past, and merges as no change of the other side.
class TDataFiles
{
public:
    // syncDelayMs: SyncDelayMs for a storage folder that a sync tool may
    // share; none for files only this computer's programs change.
    explicit TDataFiles(qint64 syncDelayMs = 0)
        : m_syncDelayMs(syncDelayMs)
    {}

    // Nothing when the file does not exist; EFileError when it cannot be
    // read, or when it is a link to a file outside its folder (the storage
    // folder), which is neither read nor written.
    std::optional<QByteArray> Read(const QString &path, qint64 limit = DataFileSizeLimit);

    // Replaces a data file as a whole through WriteFileAtomically, readable
    // by the user alone, and remembers what it wrote; returns what the file
    // now holds. When the file on disk is none of the versions remembered
    // nor the new data, merge, when given, merges data with that version
    // (from an empty base when the program never read the file), and the
    // merge is written and returned. Without a merge, or when the merge met
    // conflicts or found the file damaged, that version is first kept
    // beside the file as "<name>.conflict-<yyyymmdd-hhmmss>" and a conflict
    // is noted (TakeConflicts). A file that already holds what is to be
    // written is left untouched. EFileError naming the file and the cause
    // when the file cannot be written, or when its changed version cannot
    // be kept: the file is then left as it is.
    QByteArray Write(const QString &path, const QByteArray &data, const TDataMerge &merge = {});

    // Whether the file on disk differs from what the program last read or
    // wrote there (a file the program never read counts as unchanged).
    // EFileError when it cannot be read.
    bool ChangedOnDisk(const QString &path) const;

    // Removes a data file the program wrote and holds nothing any more, but
    // only while the file on disk is what the program last wrote or read
    // there: a version another program changed stays. Returns whether the
    // file is gone; EFileError when it could not be removed.
    bool RemoveIfUnchanged(const QString &path);

    // The conflicts met since the last call, oldest first. A write that
    // meets one still succeeds (nothing is lost), so it is no error.
    QList<TFileConflict> TakeConflicts();

private:
    struct TVersion
    {
        // Nothing: there was no file.
        std::optional<QByteArray> Content;
        // Its file time in milliseconds since the epoch; the lowest for no
        // file, which every version can have grown from.
        qint64 Time = 0;
    };
    // Oldest first; the last is what the program last read or wrote.
    using THistory = QList<TVersion>;

    void Remember(const QString &key, std::optional<QByteArray> content, qint64 time);
    const TVersion *Known(const QString &key) const;
    bool IsKnown(const QString &key, const QByteArray &content) const;
    // The version theirs grew from, as far as can be told; nothing when no
    // version the program saw can be it.
    std::optional<QByteArray> BaseOf(const QString &key, const QByteArray &theirs, qint64 theirTime) const;

    qint64 m_syncDelayMs;
    QHash<QString, THistory> m_files;
    QList<TFileConflict> m_conflicts;
};
