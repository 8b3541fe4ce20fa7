// One whole-file write in a process of its own, for the tests that watch a write from outside, as
// strace kills it or fails a system call of it:
//   whole-file-writer [--named] <path> <content>
// writes the content to the path (--named: under a fresh hidden name, as on a file system without
// files without a name) and prints the file error code of the write. It makes no other system call
// that writes before the write is done.
#include "framework/WholeFile.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--named") == 0) {
        fw::setNamedFilesOnlyForTests(true);
        ++next;
    }
    if (argc - next != 2) {
        std::fprintf(stderr, "usage: whole-file-writer [--named] <path> <content>\n");
        return 2;
    }
    const int code = fw::WriteWhole(QString::fromLocal8Bit(argv[next]), QByteArray(argv[next + 1]));
    std::printf("%d\n", code);
    std::fflush(stdout);
    return 0;
}
