/*
 * Checks a module before it is loaded: who may change its folder, its file and its configuration
 * file, and whether the file is a whole ELF shared object for the running program's machine.
 * UnsafeReason passes the folder, then the module, then the configuration file to entryReason.
 * entryReason checks the entry itself; when links lead elsewhere, it also checks the real entry
 * and, for a file, the real entry's folder. The first reason found is returned.
 * NotWholeSharedObject reads the ELF header with pread and compares it with this build's word size
 * and byte order and with the program's own header. It then checks that the program headers, the
 * section headers and every segment lie within the file's size.
 */
#include "plugins/ModuleFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ModuleFile {

namespace {

#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
// These describe the build's own word size and byte order. They must match the module's e_ident,
// since the header structs above are read straight from the file with this build's layout.
constexpr unsigned char kClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kData = ELFDATA2LSB;
#else
constexpr unsigned char kData = ELFDATA2MSB;
#endif

// The program's own ELF header, which the linker places at the start of its image: the machine
// that a module must be made for is the one the program was made for.
extern "C" const Ehdr __ehdr_start;

// A machine type as a reader knows it: its common name and its number.
QString machineName(unsigned machine)
{
    const char* name = nullptr;
    switch (machine) {
    case EM_386: name = "i386"; break;
    case EM_X86_64: name = "x86-64"; break;
    case EM_ARM: name = "ARM"; break;
    case EM_AARCH64: name = "AArch64"; break;
    case EM_RISCV: name = "RISC-V"; break;
    case EM_PPC: name = "PowerPC"; break;
    case EM_PPC64: name = "PowerPC 64"; break;
    case EM_S390: name = "S/390"; break;
    case EM_MIPS: name = "MIPS"; break;
    case EM_LOONGARCH: name = "LoongArch"; break;
    default: break;
    }
    // The number is always given; a known machine puts its name in front, as "AArch64 (machine
    // type N)", and an unknown one gives only "machine type N".
    const QString number = QStringLiteral("machine type %1").arg(machine);
    return name ? QString::fromLatin1(name) + QStringLiteral(" (") + number + QLatin1Char(')') : number;
}

// Whether [offset, offset + count * size) lies within a file of `fileSize` bytes.
bool within(uint64_t offset, uint64_t count, uint64_t size, uint64_t fileSize)
{
    // Testing offset first keeps fileSize - offset from wrapping below zero. Dividing instead of
    // multiplying count * size avoids 64-bit overflow: offset 64, count 2, size 56 in a 200-byte
    // file passes, since 56 <= (200 - 64) / 2 = 68, and 64 + 112 = 176 <= 200. A count of 0 passes
    // whenever offset <= fileSize.
    if (offset > fileSize)
        return false;
    return count == 0 || size <= (fileSize - offset) / count;
}

// pread may return fewer bytes than asked, so it loops; an interrupted call is retried. End of
// file (0) or an error fails, so true means every byte was read.
bool readAt(int fd, void* into, size_t bytes, uint64_t offset)
{
    auto* p = static_cast<char*>(into);
    while (bytes > 0) {
        const ssize_t n = ::pread(fd, p, bytes, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        bytes -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Why that entry may be changed by someone other than root and the user running the program.
QString ownershipReason(const QString& path, bool folder)
{
    // ::stat follows links, so a link is judged by what it leads to; a missing entry returns the
    // system's error text.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return path + QStringLiteral(": ") + systemError(errno);
    const QString what = folder ? QStringLiteral("the folder ") : QStringLiteral("the file ");
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return what + path + (folder ? QStringLiteral(" is not a folder") : QStringLiteral(" is not a plain file"));
    // The owner must be root (uid 0) or the effective user.
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return what + path + QStringLiteral(" belongs to user %1, neither root nor the user running the program")
                                 .arg(st.st_uid);
    // A group or other write bit is a reason; the mode is shown as four octal digits, as in "mode
    // 0775".
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return what + path + QStringLiteral(" may be written by other users (mode %1)")
                                 .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return QString();
}

// The entry and, when it is a link or lies in a linked folder, the real entry and its real folder.
QString entryReason(const QString& path, bool folder)
{
    QString why = ownershipReason(path, folder);
    if (!why.isEmpty())
        return why;
    // The canonical path is empty when the entry does not exist, and equals the absolute path when
    // no link lies on the way; either way nothing more is checked.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty() || real == QFileInfo(path).absoluteFilePath())
        return QString();
    why = ownershipReason(real, folder);
    // For a file, the folder that really holds it is checked as well, because that folder may
    // differ from the one checked by the caller.
    if (why.isEmpty() && !folder)
        why = ownershipReason(QFileInfo(real).absolutePath(), true);
    return why;
}

} // namespace

QString UnsafeReason(const QString& folder, const QString& module, const QString& configuration)
{
    // The first reason stops the checks. The configuration file is only checked when it exists.
    QString why = entryReason(folder, true);
    if (why.isEmpty())
        why = entryReason(module, false);
    if (why.isEmpty() && QFileInfo::exists(configuration))
        why = entryReason(configuration, false);
    return why;
}

QString NotWholeSharedObject(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO or device; the fstat test below then
    // refuses anything that is not a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return path + QStringLiteral(": ") + systemError(errno);
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{ fd };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return QStringLiteral("the module is not a plain file");
    const uint64_t size = uint64_t(st.st_size);
    // The prefix, with the file's size, marks the faults of a file that ends too soon or holds
    // unsound offsets.
    const QString cut = QStringLiteral("the module is not a whole shared object (%1 bytes): ").arg(size);

    Ehdr eh {};
    // The size is tested first, so a short file is reported as having no header.
    if (size < sizeof eh || !readAt(fd, &eh, sizeof eh, 0))
        return cut + QStringLiteral("no ELF header");
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("the module is not an ELF file");
    if (eh.e_ident[EI_CLASS] != kClass || eh.e_ident[EI_DATA] != kData || eh.e_ident[EI_VERSION] != EV_CURRENT)
        return QStringLiteral("the module is not made for this machine's word size and byte order");
    if (eh.e_type != ET_DYN)
        return QStringLiteral("the module is not a shared object");
    // The loader passes over a module of another machine as if it were missing.
    if (eh.e_machine != __ehdr_start.e_machine)
        return QStringLiteral("the module is made for %1, not for this machine's %2")
            .arg(machineName(eh.e_machine), machineName(__ehdr_start.e_machine));
    // The headers are read straight into Phdr and Shdr, so the sizes recorded in the file must
    // equal this build's struct sizes. Without program headers there is nothing to map.
    if (eh.e_ehsize != sizeof(Ehdr) || eh.e_phentsize != sizeof(Phdr) || eh.e_phnum == 0)
        return cut + QStringLiteral("its ELF header is not sound");
    if (!within(eh.e_phoff, eh.e_phnum, sizeof(Phdr), size))
        return cut + QStringLiteral("its program headers lie past its end");
    // An e_shoff of 0 means there are no section headers. Otherwise qMax checks at least the first
    // entry, even when e_shnum is 0.
    if (eh.e_shoff != 0
        && (eh.e_shentsize != sizeof(Shdr) || !within(eh.e_shoff, qMax<uint64_t>(eh.e_shnum, 1), sizeof(Shdr), size)))
        return cut + QStringLiteral("its section headers lie past its end");
    std::vector<Phdr> headers(eh.e_phnum);
    if (!readAt(fd, headers.data(), headers.size() * sizeof(Phdr), eh.e_phoff))
        return cut + QStringLiteral("its program headers cannot be read");
    // A segment with no file bytes maps nothing from the file and is skipped. For the others,
    // count 1 makes within test p_filesz <= size - p_offset: a segment at offset 4096 with 8192
    // bytes needs a file of at least 12288 bytes.
    for (const Phdr& ph : headers)
        if (ph.p_filesz != 0 && !within(ph.p_offset, 1, ph.p_filesz, size))
            return cut + QStringLiteral("a segment lies past its end");
    return QString();
}

} // namespace ModuleFile
