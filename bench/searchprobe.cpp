// One forward search from the start of 2000, as a process of its own, so
// that bench_search can time a whole search process beside grep's: the
// exit status is 0 when the text was found, 1 when not, as grep's.
//
//   searchprobe <storage folder> <text>
#include "calendar/readers/notesearch.h"

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString text = QString::fromLocal8Bit(argv[2]);
    return SearchNotes(folder, text, EncodeDate(1999, 12, 31), TSearchDirection::Forward) ? 0 : 1;
}
